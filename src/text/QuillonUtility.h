#pragma once
// Small helpers the game shares: angle maths in degrees, number formatting, XML lookups on
// pugixml, and the obfuscated settings (values DES-encrypted under a key derived from a pass
// phrase, keys replaced by their MD5). The obfuscation keeps casual edits out of the save; it
// is not security.

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/SettingsStore.h"

namespace QuillonGames {

class QuillonUtility {
public:
    /// PBKDF2 rounds of the value key; changing it makes stored values unreadable.
    static constexpr int iterations = 10;
    /// Gates the utility's own information lines.
    static constexpr bool debug = true;

    /// Replaces the pass phrase of the obfuscated store (default: $BUBBLECUB_STORE_PASSPHRASE or built-in).
    static void SetPassword(std::string passPhrase);
    /// The pass phrase in use.
    static const std::string& Password();

    /// Moves `from` towards `to` by at most `time`.
    static float Lerp(float from, float to, float time);
    /// The angle in [0, 360).
    static float ToAngle(float angle);
    /// Turns `from` towards `to` by at most `time` degrees along the shorter arc; result in [0, 360).
    static float LerpAngle(float from, float to, float time);
    /// Signed difference a - b of two angles, in [-180, 180].
    static float AngleDistance(float a, float b);
    /// Direction's angle from +x in [0, 360), counter-clockwise.
    static float ToAngle(engine::Vector2 direction);
    /// Direction's angle from +x: the unsigned angle, mirrored to 360 - angle when y < 0.
    static float ToAngle(engine::Vector3 direction);
    /// Point at `t` of the quadratic Bézier curve p0, p1, p2.
    static engine::Vector2 Bezier3(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    /// Point at `t` of the quadratic Bézier curve p0, p1, p2.
    static engine::Vector3 Bezier3(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

    /// Two decimals when the value has a positive fraction, else the truncated integer.
    static std::string ToCoins(double value);
    /// Like ToCoins with a fixed-point format "F<n>" (n decimals); another format logs and uses F2.
    static std::string ToValue(double value, std::string_view format);
    /// Writes an information line when `debug` is on.
    static void Log(std::string_view message);

    /// Parsed XML text asset; an empty document (and a logged error) when missing or malformed.
    static pugi::xml_document GetDocument(const engine::Assets& assets, const std::string& filename);
    /// First child of `node` named `name`, or a null node.
    static pugi::xml_node GetNodeByName(pugi::xml_node node, std::string_view name);
    /// First child named `name` at a position >= index; index ends just after it (child count when none).
    static pugi::xml_node GetNextNodeByName(pugi::xml_node node, std::string_view name, int& index);
    /// Attribute as a float, 0 when absent.
    static float GetAttributeValue(pugi::xml_node node, std::string_view name);
    /// Attribute as text, "" when absent.
    static std::string GetAttributeValueString(pugi::xml_node node, std::string_view name);

    /// 32 lowercase hex digits of the MD5 of the UTF-8 bytes.
    static std::string Md5(std::string_view text);
    /// Base64 of a random 8-byte IV followed by the DES-CBC (PKCS#7) ciphertext of `text`.
    static std::string Encrypt(std::string_view text);
    /// Plain text of an Encrypt result; "" (and a logged error) when it cannot be decrypted.
    static std::string TryDecrypt(std::string_view encrypted);

    /// Stores Encrypt(value) under Md5(key).
    static void SetString(engine::SettingsStore& store, const std::string& key, std::string_view value);
    /// Stores the decimal text of the value.
    static void SetInt(engine::SettingsStore& store, const std::string& key, int value);
    /// Stores the shortest decimal text that reads back as the value.
    static void SetFloat(engine::SettingsStore& store, const std::string& key, float value);
    /// Stores the shortest decimal text that reads back as the value.
    static void SetDouble(engine::SettingsStore& store, const std::string& key, double value);
    /// Stores "True" or "False".
    static void SetBool(engine::SettingsStore& store, const std::string& key, bool value);

    /// Decrypted text under Md5(key); `fallback` when absent or undecryptable.
    static std::string GetString(const engine::SettingsStore& store, const std::string& key,
                                 const std::string& fallback = "");
    /// Stored integer; `fallback` when absent or not a number (logged).
    static int GetInt(const engine::SettingsStore& store, const std::string& key, int fallback = 0);
    /// Stored float; `fallback` when absent or not a number (logged).
    static float GetFloat(const engine::SettingsStore& store, const std::string& key, float fallback = 0);
    /// Stored double; `fallback` when absent or not a number (logged).
    static double GetDouble(const engine::SettingsStore& store, const std::string& key, double fallback = 0);
    /// Stored bool ("True"/"False", any case); `fallback` when absent or unreadable (logged).
    static bool GetBool(const engine::SettingsStore& store, const std::string& key, bool fallback = false);

private:
    static std::string& PassPhrase();
};

} // namespace QuillonGames
