/*
 * Loads the whole store from a text file at construction and writes it all back on Save; in
 * between, lookups use only the map. Escape and SplitLine undo each other, so separators and line
 * breaks inside keys or values survive the round trip.
 */
#include "platform/headless/MemoryPreferences.h"

#include "runtime/FileSystem.h"

#include <charconv>
#include <sstream>

namespace brixelo::platform {

namespace {
// Keys and values are escaped so that any text survives one line per entry.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '=' || c == '\n') {
            out += '\\';
            // A real line break would end the entry for getline, so it is written as a backslash
            // and n; a=b becomes a\=b.
            out += c == '\n' ? 'n' : c;
        } else {
            out += c;
        }
    }
    return out;
}

std::pair<std::string, std::string> SplitLine(const std::string& line) {
    std::string key;
    std::string value;
    std::string* current = &key;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            *current += next == 'n' ? '\n' : next;
        } else if (c == '=' && current == &key) {
            // Only the first unescaped '=' separates, so k=a=b gives the key k and the value a=b.
            current = &value;
        } else {
            *current += c;
        }
    }
    return {key, value};
}
} // namespace

MemoryPreferences::MemoryPreferences(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    auto text = rt::fs::ReadText(path_);
    if (!text) return;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        auto [key, value] = SplitLine(line);
        // A key that appears twice keeps its last value.
        values_[key] = value;
    }
}

std::string MemoryPreferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int MemoryPreferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int value = fallback;
    // from_chars leaves value alone when no number leads the text or it does not fit an int, so
    // the fallback stands; "12abc" gives 12.
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    return value;
}

void MemoryPreferences::Save() {
    if (path_.empty()) return;
    std::string text;
    for (const auto& [key, value] : values_)
        text += Escape(key) + "=" + Escape(value) + "\n";
    rt::fs::WriteAtomic(path_, text);
}

} // namespace brixelo::platform
