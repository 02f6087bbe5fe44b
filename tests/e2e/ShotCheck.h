#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DeviceContext.h"

// The screenshot checker's core (ShotCheck.cpp) reads the dumps and judges the screens; each
// backend's part gives it the program's pictures and drawing, on that backend.

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The command line as UTF-8 texts, the program's name left out.
std::vector<std::string> CommandArguments(int argc, char** argv);

// Reads a bitmap file; false, with the reason on the error output, when it cannot.
bool LoadBitmapFile(const std::string& path, Picture& picture);

// A width × height picture filled with fill, then drawn on through one fresh canvas of the backend.
Picture DrawnPicture(int width, int height, Rgb fill, const std::function<void(CDC&)>& draw);

// The backend's own commands: the exit status, or -1 for a command it does not have.
int BackendCommand(const std::vector<std::string>& args);
extern const char* const kBackendUsage;  // their usage lines, each ending in a newline
