// The languages the player's system asks for, as short lower-case codes, so a first start can speak
// one of them. The environment is read as the C library reads it (LC_ALL, then LC_MESSAGES, then
// LANG); SDL's list (the desktop's settings on other platforms) comes after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The language part of one locale name, lower-case: "es_ES.UTF-8" -> "es", "zh-Hans-CN" -> "zh",
/// "pt_BR@euro" -> "pt". Empty for "C", "POSIX", the empty name and anything not starting with two
/// or three letters.
std::string LanguageOfLocale(std::string_view locale);

/// The languages of the given locale variables (LC_ALL, LC_MESSAGES, LANG; empty for one that is
/// unset) and then of `systemList`, most wanted first, no code twice. As in the C library, the
/// first variable that is set is the one that counts; a neutral one ("C", "POSIX") gives no code.
std::vector<std::string> PreferredLanguagesFrom(std::string_view lcAll, std::string_view lcMessages,
                                                std::string_view lang, const std::vector<std::string>& systemList);

/// PreferredLanguagesFrom on this process's environment and SDL_GetPreferredLocales.
std::vector<std::string> PreferredLanguages();

}  // namespace engine
