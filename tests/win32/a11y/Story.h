#pragma once

#include <string>
#include <utility>
#include <vector>

// The screen-reader story (tests/e2e/a11y-story.txt) as one system's client reads it: its steps in
// order, the lines of the other systems left out, the item and control lines under the screen or
// dialog before them.
struct StoryStep {
    std::string system;  // empty for a line that holds for every system
    std::string word;
    std::vector<std::string> fields;
    int line = 0;
    std::vector<StoryStep> lines;
};

struct Story {
    std::vector<StoryStep> steps;
    std::vector<std::pair<std::string, std::string>> blanks;  // {name} and its pattern
};

// Throws std::runtime_error for a file it cannot read or a line out of place.
Story ReadStory(const std::string& path, const std::string& system);

// Whether text reads as expected, each {blank} in expected standing for what its pattern matches.
bool StoryMatches(const Story& story, const std::string& expected, const std::string& text);

// What is said of a question: the story's said-question line with the name, the count and each
// key's symbol (key, symbol) put in.
std::string SaidQuestion(const Story& story, const std::string& name, const std::string& count,
                         const std::vector<std::pair<std::string, std::string>>& symbols);
