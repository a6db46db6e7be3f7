/*
 * Translates between a level and its text source, using one glyph table for both directions. Parse
 * reads settings up to the "map:" line, then turns each character into a block placed relative to
 * the origin. Format does the reverse: it collects the cells, finds their bounding box, and writes
 * the settings and the rows from the highest y down. Both stop at the first problem, describe it
 * in `error` and return nothing. A cell survives the trip only if its type and variant have a
 * glyph, so a new block or variant needs a table entry.
 */
#include "storage/LevelSource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <fmt/core.h>
#include <map>
#include <sstream>
#include <vector>

namespace brixelo {

namespace {

// One drawable pair of block type and variant. Characters and pairs must both stay unique in the
// table, because each lookup stops at its first match and a duplicate would never be reached.
struct Glyph {
    char character;
    BlockType type;
    int32_t variant;
};

// '.' is an empty cell.
constexpr std::array kGlyphs{
    Glyph{'#', BlockType::Wall, 0},       Glyph{'%', BlockType::Wall, 1},
    Glyph{'&', BlockType::Wall1, 0},      Glyph{':', BlockType::Sand, 0},
    Glyph{'O', BlockType::Boulder, 0},    Glyph{'Q', BlockType::Boulder, 1},
    Glyph{'*', BlockType::Pickup, 0},     Glyph{'k', BlockType::Pickup, 1},
    Glyph{'E', BlockType::Exit, 0},       Glyph{'P', BlockType::Player, 0},
    Glyph{'S', BlockType::Spider, 0},     Glyph{'s', BlockType::Spider, 1},
    Glyph{'B', BlockType::Bomb, 0},       Glyph{'@', BlockType::Bomb, 1},
    Glyph{'L', BlockType::Lock, 0},       Glyph{'+', BlockType::Cannon, 0},
    Glyph{'|', BlockType::Cannon, 1},     Glyph{'-', BlockType::Cannon, 2},
    Glyph{'T', BlockType::Teleporter, 0}, Glyph{'t', BlockType::Teleporter, 1},
};
constexpr char kEmpty = '.';

const Glyph* GlyphOf(char character) {
    const auto* found = std::find_if(kGlyphs.begin(), kGlyphs.end(), [character](const Glyph& glyph) {
        return glyph.character == character;
    });
    return found == kGlyphs.end() ? nullptr : &*found;
}

// Accepts the text only if the whole of it is one number: "12a" stops before the end, "" has no
// digits, and a value beyond int32_t reports a range error, so each gives none. from_chars also
// takes no leading spaces or '+', hence the trimming by the callers.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The views point into `text`, which must outlive them. Blank lines are kept so that indices match
// line numbers, but a final newline adds no extra line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// What has been read before the map. Without an origin setting the top-left character is cell (0,
// 0).
struct Settings {
    Level level;
    int32_t originX = 0;
    int32_t originY = 0;
};

// Empty when the setting was taken, else what is wrong with it.
std::string ReadSetting(std::string_view key, std::string_view value, Settings& settings) {
    if (key == "name") {
        settings.level.name = std::string(value);
        return {};
    }
    if (key == "author") {
        settings.level.author = std::string(value);
        return {};
    }
    if (key == "origin") {
        // For "-4 3" the space is at index 2, giving "-4" and, once trimmed, "3". With no space,
        // substr takes the whole value as x and y stays empty, so the setting is refused.
        const size_t space = value.find(' ');
        const auto x = ParseInt(value.substr(0, space));
        const auto y = space == std::string_view::npos ? std::nullopt : ParseInt(Trim(value.substr(space)));
        if (!x || !y) return "origin needs two whole numbers";
        settings.originX = *x;
        settings.originY = *y;
        return {};
    }
    // The three counters share one parse and range check through a pointer to their field; a null
    // pointer marks an unknown key. The field is written only after the check.
    int32_t* number = key == "diamonds" ? &settings.level.diamondCount
                      : key == "mid"    ? &settings.level.midScore
                      : key == "max"    ? &settings.level.maxScore
                                        : nullptr;
    if (number == nullptr) return fmt::format("unknown setting \"{}\"", key);
    const auto parsed = ParseInt(value);
    if (!parsed || *parsed < 0) return fmt::format("{} needs a whole number of 0 or more", key);
    *number = *parsed;
    return {};
}

} // namespace

// Type and variant must both match; a wall of variant 2, for example, has no character and gives
// '\0', which Format treats as an error.
char LevelSource::CharacterOf(LevelBlockData cell) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.type == cell.type && glyph.variant == cell.variant) return glyph.character;
    return '\0';
}

std::optional<Level> LevelSource::Parse(std::string_view text, std::string& error) {
    const std::vector<std::string_view> lines = Lines(text);
    Settings settings;
    size_t index = 0;
    for (; index < lines.size(); ++index) {
        const std::string_view line = Trim(lines[index]);
        if (line.empty() || line.front() == ';') continue;
        // Tested before the split at the colon, which would otherwise report "map" as an unknown
        // setting. Everything after this line is map, so settings have to come before it.
        if (line == "map:") break;
        // Only the first colon separates, so "name: Part 2: Caves" keeps "Part 2: Caves" as its
        // value.
        const size_t colon = line.find(':');
        const std::string problem =
            colon == std::string_view::npos
                ? "a setting is \"key: value\""
                : ReadSetting(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)), settings);
        if (!problem.empty()) {
            error = fmt::format("line {}: {}", index + 1, problem);
            return std::nullopt;
        }
    }
    // The loop ran out without meeting "map:"; a level with no cells still needs that line.
    if (index == lines.size()) {
        error = "no \"map:\" line";
        return std::nullopt;
    }
    Level& level = settings.level;
    for (size_t row = index + 1; row < lines.size(); ++row) {
        // Only the '\r' of a Windows line ending is removed. Trimming spaces as in the settings
        // would shift the columns; a space in the map is reported as an undrawable character
        // instead.
        const std::string_view line =
            lines[row].ends_with('\r') ? lines[row].substr(0, lines[row].size() - 1) : lines[row];
        for (size_t column = 0; column < line.size(); ++column) {
            if (line[column] == kEmpty) continue;
            const Glyph* glyph = GlyphOf(line[column]);
            if (glyph == nullptr) {
                error = fmt::format("line {}, column {}: no block is drawn as '{}'", row + 1, column + 1,
                                    line[column]);
                return std::nullopt;
            }
            // Columns run to the right and rows downward, so y falls as the row grows. With origin
            // -4 3, the character in column 1 of the second map row lands at x = -4 + 1 = -3, y =
            // 3 - 1 = 2.
            level.SetBlock(settings.originX + static_cast<int>(column),
                           settings.originY - static_cast<int>(row - index - 1), glyph->type, glyph->variant);
        }
    }
    // Done after the last SetBlock, so a freshly parsed level counts as unchanged whatever placing
    // its cells left in the flag.
    level.isDirty = false;
    return level;
}

std::optional<std::string> LevelSource::Format(const Level& level, std::string& error) {
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minY = INT_MAX;
    int maxY = INT_MIN;
    // Block enumeration follows slot order, not position, so the characters are gathered by
    // coordinate before rows can be written.
    std::map<std::pair<int, int>, char> cells;
    for (const auto& [position, block] : level.blocks) {
        const char character = CharacterOf(block);
        const int x = static_cast<int>(position.x);
        const int y = static_cast<int>(position.y);
        if (character == '\0') {
            error = fmt::format("the cell {} {} holds type {} variant {}, which no map character stands for",
                                x, y, static_cast<int32_t>(block.type), block.variant);
            return std::nullopt;
        }
        cells[{x, y}] = character;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    std::ostringstream out;
    out << "name: " << level.name << "\nauthor: " << level.author << "\ndiamonds: " << level.diamondCount
        << "\nmid: " << level.midScore << "\nmax: " << level.maxScore << "\n";
    // With no cells the bounds still hold their INT_MAX and INT_MIN start values, and the width
    // below would overflow.
    if (cells.empty()) return out.str() + "map:\n";
    out << "origin: " << minX << " " << maxY << "\nmap:\n";
    for (int y = maxY; y >= minY; --y) {
        // Both bounds are inclusive: minX = -4 and maxX = 2 give 7 characters. Cells not found in
        // the map stay '.', so every row has full width.
        std::string row(static_cast<size_t>(maxX - minX + 1), kEmpty);
        for (int x = minX; x <= maxX; ++x)
            if (const auto found = cells.find({x, y}); found != cells.end())
                row[static_cast<size_t>(x - minX)] = found->second;
        out << row << "\n";
    }
    return out.str();
}

} // namespace brixelo
