/*
 * Builds the ordered list of language codes from the environment and SDL's locale list.
 * PreferredLanguages gathers the raw names, PreferredLanguagesFrom puts them in order,
 * LanguageOfLocale cuts each one down to its code and AddOnce drops repeats. The ordering step
 * takes its input as arguments, so it can run on made-up values.
 */
#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// An empty code means the name held no language; skipping it here spares the callers a check.
void AddOnce(std::vector<std::string>& list, std::string code) {
  if (!code.empty() && std::find(list.begin(), list.end(), code) == list.end()) list.push_back(std::move(code));
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
  std::size_t n = 0;
  while (n < locale.size() && IsLetter(locale[n])) ++n;
  // ISO 639 codes have two or three letters; "C" and "POSIX" have one and five.
  if (n < 2 || n > 3) return {};
  // The letters must end at a separator or at the end of the name, so "en1" gives nothing.
  if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@') return {};
  std::string code(locale.substr(0, n));
  std::transform(code.begin(), code.end(), code.begin(), Lower);
  return code;
}

std::vector<std::string> PreferredLanguagesFrom(std::string_view lcAll, std::string_view lcMessages,
                                                std::string_view lang, const std::vector<std::string>& systemList) {
  std::vector<std::string> list;
  for (std::string_view variable : {lcAll, lcMessages, lang}) {
    if (variable.empty()) continue;
    AddOnce(list, LanguageOfLocale(variable));
    // Stops even when the variable gave no code: with LC_ALL "C" and LANG "de_DE", LANG is not
    // read.
    break;
  }
  for (const std::string& entry : systemList) AddOnce(list, LanguageOfLocale(entry));
  return list;
}

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> systemList;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) systemList.emplace_back(l->language);
    SDL_free(locales);
  }
  return PreferredLanguagesFrom(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"), systemList);
}

}  // namespace engine
