#pragma once

#include <string_view>

// String `id` of the string table (UTF-8); empty when there is none.
std::string_view FindStringResource(unsigned id);
