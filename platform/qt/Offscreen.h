#pragma once

// Before the application object: Qt on the offscreen platform with no scale factor and no forced
// font DPI, so that what is drawn has exact pixel figures. keepChosenPlatform leaves a platform
// that the environment names already (a test that gives the offscreen platform a screen of its own).
void UseUnscaledOffscreenPlatform(bool keepChosenPlatform = false);
