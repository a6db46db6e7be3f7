/*
 * Parses the brixelo_layer calls out of CMake text and checks the listed order and the sources'
 * includes against them. ReadLayerList strips comments and turns each call into a Layer.
 * OrderFaults needs just that list, while CheckIncludes also walks the source tree: for each layer
 * it works out which layers may be reached, then matches the quoted includes of the layer's files
 * against that set. Layers are told apart by address during the walk, so the list must stay in
 * place while a check runs.
 */
#include "build_rules/LayerRule.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace brixelo::test {

namespace {

// Cuts each line at its first '#'; without one, find gives npos and the whole line is kept. The
// line break is put back so that words on neighbouring lines do not run together.
std::string WithoutComments(const std::string& cmakeText) {
    std::istringstream in(cmakeText);
    std::string out;
    for (std::string line; std::getline(in, line);)
        out += line.substr(0, line.find('#')) + '\n';
    return out;
}

// A keyword governs the words after it until the next keyword. "NAME high FOLDER plat/high SDL
// DEPS brixelo_low" gives the name high, the folder plat/high and the use low.
Layer ParseLayer(const std::string& arguments) {
    std::istringstream words(arguments);
    Layer layer;
    std::string keyword;
    for (std::string word; words >> word;) {
        // SDL takes no words of its own but has to be known here, or it would be read as a value
        // of the keyword before it.
        if (word == "NAME" || word == "FOLDER" || word == "DEPS" || word == "SDL") {
            keyword = word;
        } else if (keyword == "NAME") {
            layer.name = word;
        } else if (keyword == "FOLDER") {
            layer.folder = word;
        } else if (keyword == "DEPS" && word.starts_with("brixelo_")) {
            // The prefix is dropped so that a use compares equal to a layer's NAME; targets
            // without it, such as fmt::fmt, are left out.
            layer.uses.push_back(word.substr(std::string("brixelo_").size()));
        }
    }
    if (layer.folder.empty()) layer.folder = layer.name;
    return layer;
}

using LayerIndex = std::map<std::string, const Layer*>;

// Walks the uses with a stack and returns the names of all layers reached, the layer itself
// included. If high uses low and low uses base, high reaches all three.
std::set<std::string> Reachable(const Layer& layer, const LayerIndex& byName) {
    std::set<std::string> reached{layer.name};
    std::vector<const Layer*> open{&layer};
    while (!open.empty()) {
        const Layer* current = open.back();
        open.pop_back();
        for (const std::string& used : current->uses) {
            auto found = byName.find(used);
            // A name is pushed only when first inserted, so layers that use each other in a circle
            // still come to an end. Names that are no layer are passed over.
            if (found != byName.end() && reached.insert(used).second) open.push_back(found->second);
        }
    }
    return reached;
}

// The layer whose folder holds a path relative to src/ (the longest folder wins: platform/sdl over platform).
const Layer* LayerOf(const std::string& relative, const std::vector<Layer>& layers) {
    const Layer* best = nullptr;
    for (const Layer& layer : layers) {
        // The slash keeps a folder from matching another that merely begins with the same letters.
        if (!relative.starts_with(layer.folder + "/")) continue;
        if (best == nullptr || layer.folder.size() > best->folder.size()) best = &layer;
    }
    return best;
}

bool IsSource(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h";
}

// Reads the sources of one layer after another and collects what breaks the rule.
class IncludeChecker {
public:
    // Keeps a reference to the list and pointers into it, so the list must outlive the checker.
    // The folders directly under the source root are noted to tell the project's own includes from
    // others.
    IncludeChecker(const std::vector<Layer>& layers, std::filesystem::path srcRoot)
        : layers_(layers), srcRoot_(std::move(srcRoot)) {
        for (const Layer& layer : layers_)
            byName_[layer.name] = &layer;
        for (const auto& entry : std::filesystem::directory_iterator(srcRoot_))
            if (entry.is_directory()) srcFolders_.insert(entry.path().filename().string());
    }

    // The layer must be an element of the list given to the constructor, not a copy: ownership of
    // a file is decided by comparing addresses below.
    void CheckLayer(const Layer& layer) {
        const std::filesystem::path folder = srcRoot_ / layer.folder;
        if (!std::filesystem::is_directory(folder)) return;
        const std::set<std::string> allowed = Reachable(layer, byName_);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            // Forward slashes on each platform, as LayerOf expects them.
            const std::string relative = std::filesystem::relative(entry.path(), srcRoot_).generic_string();
            if (LayerOf(relative, layers_) != &layer)
                continue; // a nested layer's file: checked as that layer
            CheckFile(entry.path(), relative, layer, allowed);
        }
    }

    LayerCheck Result() {
        std::sort(check_.faults.begin(), check_.faults.end());
        return check_;
    }

private:
    void CheckFile(const std::filesystem::path& file, const std::string& relative, const Layer& layer,
                   const std::set<std::string>& allowed) {
        // Takes quoted includes at the start of a line, blanks allowed around the '#'. Angle
        // brackets and lines that begin with a comment sign do not match.
        static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
        ++check_.filesRead;
        std::ifstream in(file);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string included = match[1].str();
            // Without a slash find gives npos, so top becomes the whole name and the include is
            // skipped below.
            const std::string top = included.substr(0, included.find('/'));
            if (top == included || !srcFolders_.contains(top)) continue; // a sibling or generated header
            ++check_.includesChecked;
            const Layer* target = LayerOf(included, layers_);
            if (target != nullptr && allowed.contains(target->name)) continue;
            const std::string what = target == nullptr ? "a folder that is no layer" : target->name;
            check_.faults.push_back(relative + ":" + std::to_string(lineNumber) + ": layer " + layer.name +
                                    " includes \"" + included + "\" of " + what);
        }
    }

    const std::vector<Layer>& layers_;
    std::filesystem::path srcRoot_;
    LayerIndex byName_;
    std::set<std::string> srcFolders_;
    LayerCheck check_;
};

} // namespace

// The comments go first, so a call that is commented out is not read. The cleaned text needs a
// name of its own because the regex iterator points into it.
std::vector<Layer> ReadLayerList(const std::string& cmakeText) {
    const std::string text = WithoutComments(cmakeText);
    // The argument part may span lines and ends at the first closing parenthesis.
    static const std::regex call(R"(brixelo_layer\s*\(([^)]*)\))");
    std::vector<Layer> layers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        layers.push_back(ParseLayer((*it)[1].str()));
    }
    return layers;
}

std::vector<std::string> OrderFaults(const std::vector<Layer>& layers) {
    std::vector<std::string> faults;
    std::set<std::string> listedBefore;
    std::set<std::string> listed;
    for (const Layer& layer : layers)
        listed.insert(layer.name);
    for (const Layer& layer : layers) {
        for (const std::string& used : layer.uses) {
            // Targets that are not layers (a tool's header library) are outside the rule.
            if (!listed.contains(used) || listedBefore.contains(used)) continue;
            faults.push_back(layer.name + " uses " + used + ", which is listed after it");
        }
        // Added after its own uses are checked, so a layer that names itself is reported as well.
        listedBefore.insert(layer.name);
    }
    return faults;
}

LayerCheck CheckIncludes(const std::vector<Layer>& layers, const std::filesystem::path& srcRoot) {
    IncludeChecker checker(layers, srcRoot);
    for (const Layer& layer : layers)
        checker.CheckLayer(layer);
    return checker.Result();
}

} // namespace brixelo::test
