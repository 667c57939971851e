/*
 * Looks up a compiled-in file by exact name in the generated table, going through it in order.
 */
#include "app/watch/embedded_files.h"

namespace app {

std::string_view EmbeddedFileText(std::string_view name) {
    for (size_t i = 0; i < kEmbeddedFileCount; ++i)
        if (name == kEmbeddedFiles[i].name)
            return std::string_view(kEmbeddedFiles[i].bytes, kEmbeddedFiles[i].size);
    return {};
}

}  // namespace app
