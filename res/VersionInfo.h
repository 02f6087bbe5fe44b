/*
 * Gives access to the program's version resource, without copying it.
 */
#pragma once

#include "platform/Resources.h"

const VersionInfoResource& AppVersionInfo();
