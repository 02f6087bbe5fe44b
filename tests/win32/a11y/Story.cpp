/*
 * Reads a line-based script into steps for one system and checks or builds spoken text from it.
 * ReadStory splits each line with Fields, drops lines marked for another system, and gathers blank
 * patterns and steps in a Story. StoryMatches then turns an expected text into one regular
 * expression, using those patterns for the blanks and Escaped for the rest. SaidQuestion fills its
 * blanks with given values instead and needs no patterns.
 */
#include "tests/win32/a11y/Story.h"

#include <fstream>
#include <regex>
#include <stdexcept>
#include <string_view>

namespace {

const char* const Systems[] = {"qt", "msaa", "web"};

// Splits at spaces, tabs and carriage returns; quotes keep blanks inside a field and may give an
// empty one. So item "a b" "" yields three fields: item, a b, and an empty string.
std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (i == text.size())
            return fields;
        std::string field;
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // A backslash takes the next character literally, so \" does not end the field;
                // only \n becomes a line break.
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i, field += text[i] == 'n' ? '\n' : text[i];
                else
                    field += text[i];
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                field += text[i++];
        }
        fields.push_back(std::move(field));
    }
}

std::string Escaped(const std::string& literal)
{
    std::string escaped;
    for (char c : literal) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

Story ReadStory(const std::string& path, const std::string& system)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    Story story;
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        // Skipping blank lines and # comments here guarantees that Fields returns at least one
        // field, which fields[0] below relies on.
        const std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#')
            continue;
        StoryStep step{{}, {}, Fields(text), number, {}};
        for (const char* s : Systems)
            if (step.fields[0] == s) {
                step.system = s;
                step.fields.erase(step.fields.begin());
            }
        // Comes before the placement check, so another system's item or control line is dropped
        // without being checked.
        if (!step.system.empty() && step.system != system)
            continue;
        step.word = step.fields[0];
        step.fields.erase(step.fields.begin());
        // The blank is recorded here and also stays in the steps like any other word.
        if (step.word == "blank" && step.fields.size() == 2)
            story.blanks.emplace_back(step.fields[0], step.fields[1]);
        if (step.word == "item" || step.word == "control") {
            if (story.steps.empty() || (story.steps.back().word != "screen" && story.steps.back().word != "dialog"))
                throw std::runtime_error("line " + std::to_string(number) + ": not after a screen or a dialog");
            story.steps.back().lines.push_back(std::move(step));
        } else {
            story.steps.push_back(std::move(step));
        }
    }
    return story;
}

bool StoryMatches(const Story& story, const std::string& expected, const std::string& text)
{
    std::string pattern;
    std::size_t at = 0;
    while (at < expected.size()) {
        const std::size_t open = expected.find('{', at), close = expected.find('}', open);
        std::string blank;
        // With no break, the last definition of a repeated name wins.
        if (open != std::string::npos && close != std::string::npos)
            for (const auto& [name, blankPattern] : story.blanks)
                if (expected.compare(open + 1, close - open - 1, name) == 0)
                    blank = blankPattern;
        if (blank.empty()) {
            // An unknown blank is literal text only up to its brace, and the search resumes right
            // after it: in {x{name} the first brace is escaped, then {name} is still found.
            const std::size_t end = open == std::string::npos ? expected.size() : open + 1;
            pattern += Escaped(expected.substr(at, end - at));
            at = end;
        } else {
            // The group keeps an alternation such as a|b from splitting the whole expression.
            pattern += Escaped(expected.substr(at, open - at)) + "(?:" + blank + ")";
            at = close + 1;
        }
    }
    // The whole text must match, not just a part of it.
    return std::regex_match(text, std::regex(pattern));
}

// Uses the first said-question line that has a field; without one the result is empty.
std::string SaidQuestion(const Story& story, const std::string& name, const std::string& count,
                         const std::vector<std::pair<std::string, std::string>>& symbols)
{
    std::string text;
    for (const StoryStep& step : story.steps)
        if (step.word == "said-question" && !step.fields.empty()) {
            text = step.fields[0];
            break;
        }
    std::vector<std::pair<std::string, std::string>> blanks{{"{name}", name}, {"{count}", count}};
    for (const auto& [key, symbol] : symbols)
        blanks.emplace_back("{" + key + "}", symbol);
    // Searching on after the inserted value keeps a name that itself contains {name} from being
    // replaced endlessly.
    for (const auto& [blank, put] : blanks)
        for (std::size_t at = text.find(blank); at != std::string::npos; at = text.find(blank, at + put.size()))
            text.replace(at, blank.size(), put);
    return text;
}
