# Run as a script (cmake -P): writes SOURCE, a C++ file that registers the bytes of FILE with the
# browser backend under NAME (platform/web/EmbeddedFiles.h).
file(READ ${FILE} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){24})" "\\1\n" bytes "${bytes}")
string(MAKE_C_IDENTIFIER "${NAME}" id)
file(WRITE ${SOURCE} "#include \"platform/web/EmbeddedFiles.h\"

namespace {
const unsigned char bytes[${size}] = {
${bytes}
};
const web::EmbeddedFileRegistration registration{\"${NAME}\", bytes, sizeof bytes};
}  // namespace
")
