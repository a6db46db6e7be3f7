// A fresh folder for one test, removed with its contents afterwards.
#pragma once

#include <string>

namespace brixelo::test {

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace brixelo::test
