#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace web {

// The program's pictures, compiled in: each generated source registers one at start-up under the
// name the Qt build gives it ("/res/bitmap/130"), since the page has no file system.
struct EmbeddedFileRegistration {
    EmbeddedFileRegistration(std::string_view name, const unsigned char* bytes, std::size_t size);
};

std::span<const unsigned char> FindEmbeddedFile(std::string_view name);  // empty: no such file

// The file as a data: URL for the page's elements; empty when there is no such file.
std::string_view EmbeddedFileUrl(std::string_view name);

}  // namespace web
