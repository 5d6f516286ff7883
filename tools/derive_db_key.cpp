// Build step: derives the database's raw 256-bit key from the database password, once, so that
// the program opens its file without stretching the password at every start. The key is written
// into a generated header only; it is never printed.
#include "BuildSettings.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Fixed for every build: the same password always gives the same key, so a rebuilt program
// opens the files of the one before.
constexpr const char* kSalt = "Carvelle database key, v1";
constexpr int kIterations = 256000;
constexpr int kKeyBytes = 32;

std::string headerText(const unsigned char (&key)[kKeyBytes])
{
    std::ostringstream out;
    out << "#pragma once\n"
           "// Generated when the program is built, from the database password. Never shown or logged.\n"
           "namespace BuildSettings {\n"
           "inline constexpr unsigned char DbRawKey["
        << kKeyBytes << "] = {";
    for (int i = 0; i < kKeyBytes; ++i) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "%s0x%02x", i ? ", " : "", key[i]);
        out << byte;
    }
    out << "};\n}\n";
    return out.str();
}

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: derive_db_key OUTPUT_HEADER\n");
        return 2;
    }
    unsigned char key[kKeyBytes];
    const char* password = BuildSettings::DbPassword;
    if (PKCS5_PBKDF2_HMAC(password, int(std::strlen(password)), reinterpret_cast<const unsigned char*>(kSalt),
                          int(std::strlen(kSalt)), kIterations, EVP_sha512(), kKeyBytes, key) != 1) {
        std::fprintf(stderr, "derive_db_key: the key derivation failed\n");
        return 1;
    }
    const std::string text = headerText(key);
    // An unchanged key leaves the header alone, so nothing that includes it is rebuilt.
    if (readFile(argv[1]) == text)
        return 0;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    return out.good() ? 0 : 1;
}
