// Fuzzes the save file's reader and writer: whatever a file holds, what is read from it and
// written back reads back the same, and the text settles within a few saves (the INI writer may
// move a blank line around a comment), so that no file grows with every save.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "state/save_file.hpp"
#include "state/store.hpp"

using namespace quillo;

namespace {

bool sameSavedValues(const Store& a, const Store& b) {
    return a.chmax == b.chmax && a.score == b.score && a.laser == b.laser && a.destroyerMode == b.destroyerMode &&
           a.manyrockets == b.manyrockets && a.mohawk == b.mohawk && a.bfroon == b.bfroon && a.cfroon == b.cfroon &&
           a.lastchapter == b.lastchapter && a.jumpaim == b.jumpaim;
}

void fail(const char* what, const std::string& text) {
    std::cerr << what << "; the written file:\n" << text << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    Store read;
    loadText(read, file);
    const std::string written = saveText(read, file);
    Store again;
    loadText(again, written);
    if (!sameSavedValues(read, again)) fail("a saved value reads back different", written);
    std::string settled = written;
    for (int save = 0; save < 4; ++save) settled = saveText(again, settled);
    if (saveText(again, settled) != settled) fail("the file changes on every save", settled);
    return 0;
}
