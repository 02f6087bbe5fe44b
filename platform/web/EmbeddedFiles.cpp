/*
 * Keeps the compiled-in files in a map by name. Registrations fill it at start-up, and the two
 * lookups return views into it, empty for an unknown name. The bytes are not copied, so a
 * registered array must live as long as the program uses it.
 */
#include "platform/web/EmbeddedFiles.h"

#include <map>
#include <string>

namespace web {
namespace {

struct Entry {
    std::span<const unsigned char> bytes;
    std::string url;
};

// A function's static, so that registrations from other sources' initialisers find it built.
std::map<std::string, Entry, std::less<>>& Files()
{
    static std::map<std::string, Entry, std::less<>> files;
    return files;
}

std::string Base64(std::span<const unsigned char> bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every three bytes, or part of three, become four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero and their digits become '='. The single byte 0x4D gives the
        // digits 19 and 16, so "TQ==".
        const unsigned v = unsigned(bytes[i]) << 16 | (left > 1 ? unsigned(bytes[i + 1]) << 8 : 0u) |
                           (left > 2 ? unsigned(bytes[i + 2]) : 0u);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += left > 1 ? digits[v >> 6 & 63] : '=';
        out += left > 2 ? digits[v & 63] : '=';
    }
    return out;
}

}  // namespace

EmbeddedFileRegistration::EmbeddedFileRegistration(std::string_view name, const unsigned char* bytes, std::size_t size)
{
    // A name registered again takes the later bytes.
    Files()[std::string(name)].bytes = {bytes, size};
}

std::span<const unsigned char> FindEmbeddedFile(std::string_view name)
{
    const auto found = Files().find(name);
    return found == Files().end() ? std::span<const unsigned char>() : found->second.bytes;
}

std::string_view EmbeddedFileUrl(std::string_view name)
{
    const auto found = Files().find(name);
    if (found == Files().end())
        return {};
    // Encoded on the first request and kept in the entry, so the returned view stays valid after
    // the call.
    if (found->second.url.empty())
        found->second.url = "data:image/x-icon;base64," + Base64(found->second.bytes);
    return found->second.url;
}

}  // namespace web
