// Reads the layer list of src/CMakeLists.txt and finds what breaks it: a layer listed before one it
// uses, or a source that includes a layer its own layer does not use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brixelo::test {

struct Layer {
    std::string name;
    std::string folder;            // under src/
    std::vector<std::string> uses; // names of the layers in its DEPS, other targets left out
};

struct LayerCheck {
    std::vector<std::string> faults; // one line each, naming the file and line where there is one
    int filesRead = 0;
    int includesChecked = 0;
};

// The brixelo_layer(...) calls of a CMakeLists text, in the order they are written.
std::vector<Layer> ReadLayerList(const std::string& cmakeText);

// A layer that uses a layer listed after it.
std::vector<std::string> OrderFaults(const std::vector<Layer>& layers);

// Every quoted include of every source under srcRoot/<folder> that names a folder of srcRoot must belong
// to the including file's layer or to one it uses, directly or through others. Folders of srcRoot that
// are no layer (the program on top) may be included by none.
LayerCheck CheckIncludes(const std::vector<Layer>& layers, const std::filesystem::path& srcRoot);

} // namespace brixelo::test
