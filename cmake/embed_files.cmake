# Writes OUTPUT, a C++ source holding the bytes of each file of PATHS under the name at the
# same place in NAMES (both separated by "|") and the table app::kEmbeddedFiles that
# embedded_files.cpp looks them up in. Run by keldron_embed_files (EmbedFiles.cmake) with
# cmake -P.
string(REPLACE "|" ";" PATHS "${PATHS}")
string(REPLACE "|" ";" NAMES "${NAMES}")
set(arrays "")
set(table "")
set(index 0)
foreach(name IN LISTS NAMES)
  list(GET PATHS ${index} path)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")  # twelve bytes a line
  string(APPEND arrays "// ${name}\nconst unsigned char kFile${index}[] = {\n${bytes}0x00};\n\n")
  string(APPEND table "    {\"${name}\", reinterpret_cast<const char*>(kFile${index}), ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
     "// Generated at build time from the files named below; edit those files, not this one.\n"
     "#include \"app/watch/embedded_files.h\"\n\nnamespace app {\n\nnamespace {\n\n${arrays}"
     "}  // namespace\n\nextern const EmbeddedFile kEmbeddedFiles[] = {\n${table}};\n"
     "extern const size_t kEmbeddedFileCount = ${index};\n\n}  // namespace app\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
