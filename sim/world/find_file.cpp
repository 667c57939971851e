// Directory search as the host's operating system offers it: FindFirstFileA / FindNextFileA /
// FindClose over a host path whose last part holds '*' and '?' wildcards.
#ifndef _WIN32  // Windows: the real directory search
#include <memory>
#include <string>
#include <vector>

#include "host/text.h"
#include "host/win_api.h"
#include "sim/platform/folder_listing.h"
#include "sim/platform/host_path.h"
#include "sim/world/file_search.h"
#include "sim/world/world.h"

namespace {

// What a plain file and a folder report as their attributes.
constexpr DWORD kFileAttributeNormal = 0x80;
constexpr DWORD kFileAttributeDirectory = 0x10;

using sim::FileSearch;

// Open searches are the world's; a handle is the address of one of them.
std::vector<std::unique_ptr<FileSearch>>& Searches() {
    return sim::gWorld.searches;
}

FileSearch* FindSearch(HANDLE handle) {
    for (const std::unique_ptr<FileSearch>& search : Searches())
        if (search.get() == handle) return search.get();
    return nullptr;
}

// Splits "folder\\name*.cfg" into the folder's host path (empty for the working folder) and the
// name pattern.
void SplitPattern(const std::string& pattern, std::string* folder, std::string* name) {
    size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string::npos) {
        folder->clear();
        *name = pattern;
        return;
    }
    *folder = pattern.substr(0, cut);
    *name = pattern.substr(cut + 1);
}

void FillFindData(const sim::FoundEntry& entry, WIN32_FIND_DATAA* data) {
    data->dwFileAttributes = entry.folder ? kFileAttributeDirectory : kFileAttributeNormal;
    CopyText(data->cFileName, sizeof data->cFileName, entry.name.c_str());
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    // The whole pattern must name a place below the working folder, as any host path.
    std::string posixFolder;
    if (!pattern || !data || !sim::ResolveHostPath(pattern, false, &posixFolder))
        return INVALID_HANDLE_VALUE;
    std::string folder, namePattern;
    SplitPattern(pattern, &folder, &namePattern);
    if (namePattern.empty()) return INVALID_HANDLE_VALUE;
    if (!sim::ResolveHostPath(folder.empty() ? "." : folder.c_str(), true, &posixFolder))
        return INVALID_HANDLE_VALUE;
    std::unique_ptr<FileSearch> search(new FileSearch);
    if (!sim::ListMatchingEntries(posixFolder, namePattern, &search->entries) ||
        search->entries.empty())
        return INVALID_HANDLE_VALUE;

    FillFindData(search->entries[0], data);
    search->next = 1;
    Searches().push_back(std::move(search));
    return Searches().back().get();
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
    FileSearch* search = FindSearch(handle);
    if (!search || !data || search->next >= search->entries.size()) return 0;
    FillFindData(search->entries[search->next++], data);
    return 1;
}

BOOL FindClose(HANDLE handle) {
    std::vector<std::unique_ptr<FileSearch>>& searches = Searches();
    for (size_t i = 0; i < searches.size(); ++i) {
        if (searches[i].get() != handle) continue;
        searches.erase(searches.begin() + static_cast<std::ptrdiff_t>(i));
        return 1;
    }
    return 0;
}
#endif
