// Base64 and decryption of stored values: any text decrypts or is refused, every byte string
// that is well-formed Base64 reaches the cipher, and what Encrypt makes decrypts back.

#include <nettle/base64.h>

#include <string>

#include "FuzzSupport.h"
#include "text/QuillonUtility.h"

using QuillonGames::QuillonUtility;

namespace {

std::string Base64(const std::string& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    QuillonUtility::TryDecrypt(text);
    QuillonUtility::TryDecrypt(Base64(text));
    fuzz::Expect(QuillonUtility::TryDecrypt(QuillonUtility::Encrypt(text)) == text,
                 "Encrypt does not decrypt back");
    fuzz::Expect(QuillonUtility::Md5(text).size() == 32, "an MD5 of other than 32 digits");
    return 0;
}
