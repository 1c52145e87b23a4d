/*
 * Collects shared helpers for angles and curves, number formatting, XML lookups and settings that
 * are stored encrypted. A typed setter turns its value into text, and SetString stores the
 * encrypted text under the MD5 of the key; GetString reverses this, and the typed getters parse
 * its result through GetParsed. An encrypted value is Base64 over an IV followed by DES-CBC
 * blocks, and its key is derived from the pass phrase and that IV, so reading needs the same
 * phrase as writing. A stored value that cannot be decrypted or parsed is logged and replaced by
 * the caller's fallback.
 */
#include "text/QuillonUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <nettle/pbkdf2.h>
#include <optional>
#include <random>
#include <vector>

#include "platform/FromChars.h"
#include "platform/Log.h"

namespace QuillonGames {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, DES_BLOCK_SIZE>;

constexpr const char* kDefaultPassPhrase = "Vb7pQz21mK!xRw";

// Points into the viewed characters, so the result is valid only as long as they are.
const std::uint8_t* Data(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::string ToBase64(const Bytes& bytes) {
    // The raw length includes the '=' padding, and the encoder adds no terminator: 16 bytes become
    // exactly 24 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    base64_decode_ctx context;
    base64_decode_init(&context);
    // An upper bound for the decoded size. The decoder reports the real count in length, and out
    // is cut to it afterwards; the final call rejects text that ends in the middle of a group.
    Bytes out(BASE64_DECODE_LENGTH(text.size()));
    size_t length = out.size();
    if (!base64_decode_update(&context, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&context))
        return std::nullopt;
    out.resize(length);
    return out;
}

// DES key for one value: PBKDF2-HMAC-SHA1 of the pass phrase salted with the value's IV.
des_ctx DeriveCipher(const Block& iv) {
    // The IV differs per value, so each value gets its own key. Changing the iteration count or
    // the salt would make values already stored undecryptable.
    const std::string& passPhrase = QuillonUtility::Password();
    // A Block fits because a DES key and a DES block are both 8 bytes.
    Block key{};
    pbkdf2_hmac_sha1(passPhrase.size(), Data(passPhrase), QuillonUtility::iterations, iv.size(), iv.data(),
                     key.size(), key.data());
    des_ctx cipher;
    // A weak key (0 returned) is still set, and such keys are as good as any for obfuscation.
    des_set_key(&cipher, key.data());
    return cipher;
}

// Adapts des_encrypt to the untyped cipher pointer that nettle's CBC functions pass to their
// callback; DecryptBlocks does the same for decryption.
void EncryptBlocks(const void* cipher, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(cipher), length, dst, src);
}

void DecryptBlocks(const void* cipher, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(cipher), length, dst, src);
}

// Called once per Encrypt, so encrypting the same text twice normally gives different results.
Block RandomIv() {
    std::random_device device;
    Block iv;
    for (auto& byte : iv)
        byte = static_cast<std::uint8_t>(device() & 0xFF);
    return iv;
}

// Length of the text before valid PKCS#7 padding, or nullopt when the padding is wrong.
std::optional<size_t> UnpaddedLength(const Bytes& plain) {
    // Needs a non-empty plain, which TryDecrypt ensures by rejecting an empty ciphertext first.
    std::uint8_t pad = plain.back();
    // The range check must come first: plain holds at least one block, so a pad of 1 to 8 keeps
    // end() - pad inside it. With 16 bytes ending in 03 03 03 the text length is 13.
    if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
    if (!std::all_of(plain.end() - pad, plain.end(), [pad](std::uint8_t byte) { return byte == pad; }))
        return std::nullopt;
    return plain.size() - pad;
}

// Logs the reason and returns the empty text that GetString takes as a cue for its fallback.
std::string DecryptError(const std::string& reason) {
    engine::Log::Error("TryDecrypt error: " + reason);
    return "";
}

std::string Trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For blank text the forward search stops at the end and the backward one at the beginning, so
    // the comparison keeps a reversed range from being copied.
    return first < last ? std::string(first, last) : std::string();
}

template <typename Number> std::optional<Number> ParseNumber(const std::string& text) {
    std::string trimmed = Trimmed(text);
    Number value{};
    auto [end, error] = engine::FromChars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The whole trimmed text has to be consumed, so a number followed by other characters is
    // refused instead of being read in part.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(const std::string& text) {
    // Lower-cased because SetBool writes "True" and "False"; this way either spelling is read.
    std::string lower = Trimmed(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Reads a stored value; one that does not parse is reported and replaced by the fallback.
template <typename Value, typename Parse>
Value GetParsed(const engine::SettingsStore& store, const std::string& key, Value fallback,
                const std::string& fallbackText, Parse parse) {
    // A missing or undecryptable value comes back as fallbackText and is parsed like a stored one,
    // so that text must be in a form the parser accepts. The error below therefore concerns a
    // value that was decrypted but does not parse.
    std::string text = QuillonUtility::GetString(store, key, fallbackText);
    if (auto value = parse(text)) return *value;
    engine::Log::Error("QuillonUtility: stored value of \"" + key + "\" is unreadable; using the default");
    return fallback;
}

} // namespace

// The environment variable is read once, on the first call, and an empty one counts as unset.
// Later changes to the variable have no effect.
std::string& QuillonUtility::PassPhrase() {
    static std::string passPhrase = [] {
        const char* configured = std::getenv("BUBBLECUB_STORE_PASSPHRASE");
        return std::string(configured && *configured ? configured : kDefaultPassPhrase);
    }();
    return passPhrase;
}

void QuillonUtility::SetPassword(std::string passPhrase) {
    // Applies to later calls only. Stored values are not encrypted again, so those written under
    // the previous phrase still need that phrase.
    PassPhrase() = std::move(passPhrase);
}

const std::string& QuillonUtility::Password() {
    return PassPhrase();
}

// Here time is a step size, not a fraction: from 10 to 20 with 3 gives 13, and from 19 it gives
// 20, since the step never overshoots the target. The step is expected to be non-negative.
float QuillonUtility::Lerp(float from, float to, float time) {
    if (from + time < to) return from + time;
    if (from - time > to) return from - time;
    return to;
}

float QuillonUtility::ToAngle(float angle) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative input wraps to exactly 360 in float.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float QuillonUtility::LerpAngle(float from, float to, float time) {
    from = ToAngle(from);
    to = ToAngle(to);
    if (from == to) return to;
    // Going through 0 is shorter when the direct arc is over half a turn; at exactly half
    // a turn the angle moves directly.
    float target = to;
    // Shifts the target by a full turn so that Lerp runs through 0. From 350 to 10 the target
    // becomes 370, and a step of 5 gives 355; a step of 20 reaches 370, which ToAngle brings back
    // to 10.
    if (to - from > 180.0f) target = to - 360.0f;
    if (from - to > 180.0f) target = to + 360.0f;
    return ToAngle(Lerp(from, target, time));
}

// Signed shortest turn from b to a, within -180 to 180. For a = 10 and b = 350 the difference of
// -340 becomes 20.
float QuillonUtility::AngleDistance(float a, float b) {
    float distance = ToAngle(a) - ToAngle(b);
    if (distance > 180.0f) distance -= 360.0f;
    if (distance < -180.0f) distance += 360.0f;
    return distance;
}

float QuillonUtility::ToAngle(engine::Vector2 direction) {
    float angle = engine::Vector2::Angle({1, 0}, direction);
    // The angle between two vectors carries no sign, so y decides the half: straight down measures
    // 90 and becomes 270.
    return direction.y < 0 ? 360.0f - angle : angle;
}

float QuillonUtility::ToAngle(engine::Vector3 direction) {
    float length = direction.Magnitude();
    if (length < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1, where acos would give NaN, hence the clamp.
    // The length includes z, so this is the angle to the x axis in space; (3, -4, 0) gives about
    // 53.13 and, with y negative, 306.87.
    float angle = std::acos(std::clamp(direction.x / length, -1.0f, 1.0f)) * engine::kRad2Deg;
    return direction.y < 0 ? 360.0f - angle : angle;
}

engine::Vector2 QuillonUtility::Bezier3(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    // The three weights add up to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 weights the
    // points 0.25, 0.5 and 0.25.
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

engine::Vector3 QuillonUtility::Bezier3(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::string QuillonUtility::ToCoins(double value) {
    return ToValue(value, "F2");
}

std::string QuillonUtility::ToValue(double value, std::string_view format) {
    // Accepts F or f followed by a number of decimals from 0 to 99; anything else is logged and
    // treated as F2.
    auto decimals = format.size() > 1 && (format[0] == 'F' || format[0] == 'f')
                        ? ParseNumber<int>(std::string(format.substr(1)))
                        : std::nullopt;
    if (!decimals || *decimals < 0 || *decimals > 99) {
        engine::Log::Error("ToValue: unsupported format \"" + std::string(format) + "\"; using F2");
        decimals = 2;
    }
    // Decimals are shown only for a positive fraction: under F2, 12.5 gives "12.50" and 12 gives
    // "12", while -12.5 is cut to "-12".
    if (std::fmod(value, 1.0) > 0) return fmt::format("{:.{}f}", value, *decimals);
    // Adding 0.0 turns the -0 of a small negative value into 0.
    return fmt::format("{:.0f}", std::trunc(value) + 0.0);
}

void QuillonUtility::Log(std::string_view message) {
    if constexpr (debug) engine::Log::Debug(message);
}

pugi::xml_document QuillonUtility::GetDocument(const engine::Assets& assets, const std::string& filename) {
    pugi::xml_document document;
    auto text = assets.LoadText(filename);
    if (!text) {
        engine::Log::Error("GetDocument error: " + filename + ": not found");
        return document;
    }
    // load_buffer works on its own copy, so the document stays valid after text is gone.
    pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
    if (!result) {
        engine::Log::Error(fmt::format("GetDocument error: {}: {} at offset {}", filename,
                                       result.description(), result.offset));
        // A failed parse can leave the nodes read up to the error; clearing them gives callers an
        // empty document instead of a partial one.
        document.reset();
    }
    return document;
}

pugi::xml_node QuillonUtility::GetNodeByName(pugi::xml_node node, std::string_view name) {
    // Looks at direct children only. Without a match the result is a null node, which pugixml lets
    // callers query without a check.
    for (pugi::xml_node child : node.children())
        if (name == child.name()) return child;
    return {};
}

pugi::xml_node QuillonUtility::GetNextNodeByName(pugi::xml_node node, std::string_view name, int& index) {
    int position = 0;
    for (pugi::xml_node child : node.children()) {
        // index counts children of every name and is where the next search resumes, so callers
        // start at 0 and pass it back unchanged. With children a, b, a, searching for a leaves it
        // at 1, then 3, and the third call returns a null node.
        if (position >= index && name == child.name()) {
            index = position + 1;
            return child;
        }
        ++position;
    }
    index = position;
    return {};
}

float QuillonUtility::GetAttributeValue(pugi::xml_node node, std::string_view name) {
    // Copied into a string because a view need not end in a terminator, which pugixml requires.
    return node.attribute(std::string(name).c_str()).as_float(0);
}

std::string QuillonUtility::GetAttributeValueString(pugi::xml_node node, std::string_view name) {
    return node.attribute(std::string(name).c_str()).as_string("");
}

std::string QuillonUtility::Md5(std::string_view text) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), Data(text));
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest;
    md5_digest(&context, digest.size(), digest.data());
    std::string hex;
    // Two lower-case digits per byte, 32 in all. Stored settings are found by this exact text, so
    // changing its form would lose them.
    for (std::uint8_t byte : digest)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string QuillonUtility::Encrypt(std::string_view text) {
    Block iv = RandomIv();
    des_ctx cipher = DeriveCipher(iv);
    Bytes plain(Data(text), Data(text) + text.size());
    // Always 1 to 8 bytes: 13 bytes of text get 3, while 16 or an empty text get a full 8.
    // Decryption can therefore always expect padding to remove.
    size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
    // The IV goes in front unencrypted, because TryDecrypt needs it to derive the key before it
    // can decrypt anything.
    Bytes out(iv.begin(), iv.end());
    out.resize(iv.size() + plain.size());
    Block chain = iv; // cbc_encrypt overwrites its IV
    cbc_encrypt(&cipher, EncryptBlocks, DES_BLOCK_SIZE, chain.data(), plain.size(), out.data() + iv.size(),
                plain.data());
    return ToBase64(out);
}

std::string QuillonUtility::TryDecrypt(std::string_view encrypted) {
    if (encrypted.empty()) return "";
    auto bytes = FromBase64(encrypted);
    if (!bytes) return DecryptError("not valid Base64");
    // Checked before the subtraction below, which would otherwise wrap around for short input.
    if (bytes->size() < DES_BLOCK_SIZE) return DecryptError("shorter than its 8-byte IV");
    size_t cipherLength = bytes->size() - DES_BLOCK_SIZE;
    if (cipherLength == 0 || cipherLength % DES_BLOCK_SIZE != 0)
        return DecryptError("ciphertext of " + std::to_string(cipherLength) +
                            " bytes is not whole 8-byte blocks");
    Block iv;
    std::copy_n(bytes->begin(), iv.size(), iv.begin());
    // Derived before cbc_decrypt runs, since that call overwrites iv.
    des_ctx cipher = DeriveCipher(iv);
    Bytes plain(cipherLength);
    cbc_decrypt(&cipher, DecryptBlocks, DES_BLOCK_SIZE, iv.data(), cipherLength, plain.data(),
                bytes->data() + DES_BLOCK_SIZE);
    auto length = UnpaddedLength(plain);
    if (!length) return DecryptError("bad padding (wrong pass phrase or damaged value)");
    return std::string(plain.begin(), plain.begin() + static_cast<long>(*length));
}

void QuillonUtility::SetString(engine::SettingsStore& store, const std::string& key, std::string_view value) {
    store.SetString(Md5(key), Encrypt(value));
}

void QuillonUtility::SetInt(engine::SettingsStore& store, const std::string& key, int value) {
    SetString(store, key, std::to_string(value));
}

void QuillonUtility::SetFloat(engine::SettingsStore& store, const std::string& key, float value) {
    // fmt writes the shortest text that reads back as the same float, so nothing is lost between
    // SetFloat and GetFloat.
    SetString(store, key, fmt::format("{}", value));
}

void QuillonUtility::SetDouble(engine::SettingsStore& store, const std::string& key, double value) {
    SetString(store, key, fmt::format("{}", value));
}

void QuillonUtility::SetBool(engine::SettingsStore& store, const std::string& key, bool value) {
    SetString(store, key, value ? "True" : "False");
}

std::string QuillonUtility::GetString(const engine::SettingsStore& store, const std::string& key,
                                      const std::string& fallback) {
    std::string hashedKey = Md5(key);
    if (!store.HasKey(hashedKey)) return fallback;
    std::string value = TryDecrypt(store.GetString(hashedKey));
    // TryDecrypt returns an empty text both on failure and for a stored empty value, so either one
    // yields the fallback.
    return value.empty() ? fallback : value;
}

int QuillonUtility::GetInt(const engine::SettingsStore& store, const std::string& key, int fallback) {
    return GetParsed(store, key, fallback, std::to_string(fallback), ParseNumber<int>);
}

float QuillonUtility::GetFloat(const engine::SettingsStore& store, const std::string& key, float fallback) {
    return GetParsed(store, key, fallback, fmt::format("{}", fallback), ParseNumber<float>);
}

double QuillonUtility::GetDouble(const engine::SettingsStore& store, const std::string& key,
                                 double fallback) {
    return GetParsed(store, key, fallback, fmt::format("{}", fallback), ParseNumber<double>);
}

bool QuillonUtility::GetBool(const engine::SettingsStore& store, const std::string& key, bool fallback) {
    return GetParsed(store, key, fallback, fallback ? "True" : "False", ParseBool);
}

} // namespace QuillonGames
