// The configuration files: the global "qm.cfg" and "login.cfg" and the per-character "qm.cfg"
// under Desktop/. Reading applies each known key to the program's variables; single keys are
// rewritten in place or appended; stored passwords are kept only in protected form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/config_keys.h"

inline constexpr std::string_view kGlobalConfigName = "qm.cfg";
inline constexpr std::string_view kLoginConfigName = "login.cfg";

// The character's copy of a settings file below the user directory: "Desktop/common/<name>"
// while the server keeps the settings, else "Desktop/<account>/<shard>/<character>/<name>" with
// every part made safe. Nothing until both a shard and a character are chosen. The character's
// name may be cut to its first `characterChars` characters before it is made safe.
std::optional<std::string> CharacterFilePath(std::string_view fileName,
                                             size_t characterChars = std::string_view::npos);

// Reads one file and applies its keys. With the per-character flag the character's qm.cfg is
// read (or the global one when the character has none), and the keys a character or server file
// may not set are skipped.
void LoadConfigFile(std::string_view fileName, bool perCharacter);
// Applies one key's value text.
void ApplyConfigValue(ConfigKind kind, std::string_view value, bool perCharacter);
// Whether a file read with the character restriction may set the key.
bool IsAllowedInCharacterFile(ConfigKind kind);

// Rewrites the key's line in the character's file (else the global one), keeping its place, or
// appends it. Account-password lines never go into a character file. A file that cannot be
// written is reported and the program goes on.
void SetConfigValue(ConfigKind kind, std::string_view value, bool leadingNewline = false);
// The same on the global qm.cfg alone.
void WriteGlobalConfigValue(ConfigKind kind, std::string_view value);
// The last value of the key (up to its first blank) in the character's file, else the global
// one; nothing when the key is not there.
std::optional<std::string> ReadConfigValue(ConfigKind kind);

// Passwords as files keep them: ProtectStoredPassword gives the protected form; Reveal reads it
// back, and also reads the older rotated form. A protected value that does not open gives "".
std::string ProtectStoredPassword(std::string_view plain);
std::string RevealStoredPassword(std::string_view stored);
// Whether a stored password is in the form sealed by the user's secret store (not the older
// rotated plain text).
bool IsSealedStoredPassword(std::string_view stored);
// Set when the last AcctPassword read came sealed from the secret store; only such a password
// may pre-fill the login panel.
extern bool g_AccountPasswordSealed;
// While set, the settings writers remove the RememberAcctPW, AcctPassword and NumPassTries lines
// instead of writing them: the account password never reaches a file.
extern bool g_KeepAccountPasswordOff;

// The marks that last for the run (the obscenity-filter rule, "GDIFullScreen" applied) back to
// their start; with ResetConfigValues and ResetSettingsStore a test starts from a clean slate.
void ResetConfigFileState();
