// Files compiled into keldron-sim at build time (keldron_embed_files in cmake/EmbedFiles.cmake),
// so that the program writes self-contained pages and pictures without reading anything at run
// time: the replay page's markup, style and script (replay_page/) and the picture's style
// (picture.css).
#pragma once

#include <cstddef>
#include <string_view>

namespace app {

struct EmbeddedFile {
    const char* name;   // as listed for embedding: "replay_page.js"
    const char* bytes;  // the file's bytes, then a NUL
    size_t size;        // without that NUL
};

// The generated table (one entry per embedded file, in the order listed).
extern const EmbeddedFile kEmbeddedFiles[];
extern const size_t kEmbeddedFileCount;

// The bytes of the embedded file of that name; empty when none has it.
std::string_view EmbeddedFileText(std::string_view name);

}  // namespace app
