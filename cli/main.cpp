// quendra-split: the split engine from the command line.
#include "cli/tree_command.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: quendra-split --tree SOURCE.nsf [--json]\n"
    "  --tree    print the folder tree of SOURCE as the manager shows it\n";

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  const QString mode = args.isEmpty() ? QString() : args.takeFirst();

  if (mode == QLatin1String("--tree")) return RunTreeCommand(args, stdout, stderr);
  if (mode == QLatin1String("--help") || mode == QLatin1String("-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
