// Starting programs from a Windows command line, without a shell.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/path_map.h"
#include "platform/win32/win32.h"

extern char** environ;

namespace {

// Blanks separate words; a double quote starts or ends a quoted run, in which blanks are
// kept; a backslash run before a quote is halved, and an odd one keeps the quote.
std::vector<std::string> SplitCommandLine(const char* line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char* p = line; *p; ++p) {
    if (*p == '\\') {
      size_t run = 0;
      while (p[run] == '\\') ++run;
      if (p[run] == '"') {
        word.append(run / 2, '\\');
        if (run % 2) word += '"';
        else quoted = !quoted;
        p += run;
      } else {
        word.append(run, '\\');
        p += run - 1;
      }
      inWord = true;
    } else if (*p == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*p == ' ' || *p == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *p;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The program's file: the mapped path, or the same without ".exe" when only that exists.
std::string ProgramFile(const std::string& name) {
  std::string path = qm::MapPath(name.c_str());
  const std::string exe = ".exe";
  if (!IsFile(path) && path.size() > exe.size()) {
    std::string tail = path.substr(path.size() - exe.size());
    for (char& c : tail) c = static_cast<char>(c | 0x20);
    if (tail == exe) {
      const std::string bare = qm::MapPath(name.substr(0, name.size() - exe.size()).c_str());
      if (IsFile(bare)) path = bare;
    }
  }
  // A bare name runs from the working directory, as Windows looks there first.
  if (path.find('/') == std::string::npos) path = "./" + path;
  return path;
}

// The started process's id, or 0 when it could not be started. The program is `program`
// when given, else the command line's first word.
pid_t Start(const char* program, const char* commandLine) {
  std::vector<std::string> words = SplitCommandLine(commandLine ? commandLine : "");
  if (program) {
    if (words.empty()) words.emplace_back();
    words[0] = program;
  }
  if (words.empty()) return 0;
  words[0] = ProgramFile(words[0]);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // glibc's posix_spawn reports a program that cannot be executed as an error.
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return child;
}

}  // namespace

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, void*, void*, BOOL, DWORD, void*,
                    LPCSTR, STARTUPINFOA*, PROCESS_INFORMATION* processInfo) {
  const pid_t child = Start(applicationName, commandLine);
  if (child == 0) return FALSE;
  if (processInfo) processInfo->dwProcessId = static_cast<DWORD>(child);
  return TRUE;
}

UINT WinExec(LPCSTR commandLine, UINT) { return Start(nullptr, commandLine) ? 33 : 2; }
