// Program text inside a translation: placeholders, command syntax, identifiers, paths and
// bracketed addresses that the word list makes tokens of their own, so that they are never
// looked up as words.
//
// The scanner offers every whitespace-delimited chunk to MatchProgramText position by position;
// a match becomes one wcOther token of the kind returned, and the text between matches goes on
// as ordinary words. Every form is read from its start within the chunk and is at most a few
// hundred code units long, so a chunk costs time in proportion to its length. Nothing here
// allocates.
#pragma once

#include <cstdint>
#include <string_view>

namespace Veskora::Lang {

struct TProgramTextMatch {
  int End = 0;            // the end of the form; its start when there is none
  std::uint16_t Kind = 0; // an OtherKind code
};

// The program-text form that starts at aPos of the chunk [aChunkStart, aChunkEnd) of aText:
//   Placeholder  "%s", "%-5.2f", "%llu", "%pB", "%%s", "%(name)s", "%<PRIuMAX>", "%VAR%",
//                "$VAR", "${x}", "$(x)", "@VAR@"; a conversion glued to a word of another
//                script ("%sАвтор") ends before the word;
//   Option       "-x", "--no-verify", "-cТЕГ" where the dash starts the token;
//   Command      "\pset", "\C";
//   Identifier   "AtkHypertext", "microMIPS" (a capital after at least two small letters);
//   Path         "/usr/share/doc", "~/.config/app.conf", "C:\Program", "%APPDATA%\App",
//                "$HOME/bin";
//   URI          "<http://host/>", "<user@host.org>";
//   Inflected    an ending after a number, a Latin word or a single capital, joined by a hyphen
//                or an apostrophe: "4-х", "N-й", "GID-ы", "nop-ов".
// End == aPos when no form starts there.
TProgramTextMatch MatchProgramText(std::u16string_view aText, int aPos, int aChunkStart,
                                   int aChunkEnd);

// The end of the rest of a Windows path whose first part ended right before one space at
// aChunkStart ("Files\App" after "C:\Program"): the chunk's path characters when they hold a
// backslash, else aChunkStart.
int WindowsPathContinuationEnd(std::u16string_view aText, int aChunkStart, int aChunkEnd);

} // namespace Veskora::Lang
