/*
 * Maps a library without running it and walks its export and import directories, copying the names
 * into a PeTables. Addresses in the tables are offsets from the image base, so each is added to
 * the base before use.
 */
#include "tests/windows/pe_tables.h"

#include <windows.h>

#include <cctype>

namespace {

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

const IMAGE_DATA_DIRECTORY& Directory(const unsigned char* image, int entry) {
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    return nt->OptionalHeader.DataDirectory[entry];
}

void ReadExports(const unsigned char* image, PeTables* tables) {
    const IMAGE_DATA_DIRECTORY& dir = Directory(image, IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (dir.Size == 0) return;
    auto table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(image + dir.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(image + table->AddressOfNames);
    // Walks the name table, so an export that has only an ordinal does not appear.
    for (DWORD i = 0; i < table->NumberOfNames; ++i)
        tables->exports.insert(reinterpret_cast<const char*>(image + names[i]));
}

void ReadImports(const unsigned char* image, PeTables* tables) {
    const IMAGE_DATA_DIRECTORY& dir = Directory(image, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (dir.Size == 0) return;
    auto entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + dir.VirtualAddress);
    // The descriptor list has no count; an entry with a zero Name ends it, as a zero thunk ends
    // the list of functions.
    for (; entry->Name != 0; ++entry) {
        std::set<std::string>& names =
            tables->imports[Upper(reinterpret_cast<const char*>(image + entry->Name))];
        // This table keeps the names, whereas the loader overwrites the one at FirstThunk with
        // addresses when it binds imports.
        auto thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(image + entry->OriginalFirstThunk);
        for (; thunk->u1.AddressOfData != 0; ++thunk) {
            // An import by ordinal has no name to read; its value is not an offset.
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) continue;
            auto byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + thunk->u1.AddressOfData);
            names.insert(reinterpret_cast<const char*>(byName->Name));
        }
    }
}

}  // namespace

PeTables ReadPeTables(const std::string& path) {
    PeTables tables;
    HMODULE library = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!library) return tables;
    auto image = reinterpret_cast<const unsigned char*>(library);
    ReadExports(image, &tables);
    ReadImports(image, &tables);
    // The names are std::string copies by now, so they outlive the mapping.
    FreeLibrary(library);
    tables.loaded = true;
    return tables;
}
