// Stands in for the manager in tests: writes its current directory and the number of its
// arguments and the arguments, one per line, to the file named by VQ_STANDIN_RECORD, then ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[]) {
  const char* record = std::getenv("VQ_STANDIN_RECORD");
  if (record == nullptr) return 2;
  std::string cwd(4096, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return 3;
  cwd.resize(cwd.find('\0'));
  // Written beside and renamed, so the test never reads half a record.
  const std::string partial = std::string(record) + ".partial";
  FILE* out = std::fopen(partial.c_str(), "w");
  if (out == nullptr) return 4;
  std::fprintf(out, "%s\n%d\n", cwd.c_str(), argc - 1);
  for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  if (std::fclose(out) != 0) return 5;
  return std::rename(partial.c_str(), record) == 0 ? 0 : 6;
}
