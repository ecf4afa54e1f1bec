# Writes the size and SHA-256 of the print module just built into a source
# file of the program, which loads no other module than that one.
# -DMODULE=<the module> -DOUTPUT=<the source file>
file(SIZE "${MODULE}" size)
file(SHA256 "${MODULE}" sha256)
file(WRITE "${OUTPUT}.new"
  "// Made at build time by cmake/print_module_digest.cmake.\n"
  "#include \"gui/qt/print_module.h\"\n\n"
  "const tw::PrintModuleDigest tw::kBuiltPrintModule = {${size}, \"${sha256}\"};\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
