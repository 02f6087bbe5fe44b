/*
 * Holds a std::string that can be built from literals, views or printf-style formats and is
 * compared by value.
 */
#pragma once

#include <string>
#include <string_view>

// A text value, UTF-8.
class CString {
public:
    CString() = default;
    // Null gives an empty text, since building a std::string from a null pointer is undefined.
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}

    // printf rules of the C library.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& str() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    bool IsEmpty() const { return m_text.empty(); }
    bool operator==(const CString&) const = default;

private:
    std::string m_text;
};
