// vq-reg: reads and writes values of the registry hives from scripts, as reg.exe does.
//   vq-reg query HKLM|HKCU KEY NAME        prints the value; exit 1 when it is missing
//   vq-reg add   HKLM|HKCU KEY NAME DATA   stores the value, making the key when missing
//   vq-reg path  HKLM|HKCU                 prints the hive's file
// Exit codes: 0 done, 1 not found, 2 usage, 3 access denied, 4 any other failure.
#include "platform/os/registrykey.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

using vq::os::RegistryKey;
using vq::os::RegistryRoot;
using vq::os::RegStatus;

void print(FILE* stream, const QString& text) {
  std::fputs((text + u'\n').toUtf8().constData(), stream);
}

std::optional<RegistryRoot> rootOf(const QString& name) {
  if (name == QLatin1String("HKLM") || name == QLatin1String("HKEY_LOCAL_MACHINE")) {
    return RegistryRoot::LocalMachine;
  }
  if (name == QLatin1String("HKCU") || name == QLatin1String("HKEY_CURRENT_USER")) {
    return RegistryRoot::CurrentUser;
  }
  return {};
}

int exitCode(RegStatus status, const QString& what) {
  switch (status) {
    case RegStatus::Success: return 0;
    case RegStatus::NotFound: print(stderr, what + QStringLiteral(": not found")); return 1;
    case RegStatus::AccessDenied: print(stderr, what + QStringLiteral(": access denied")); return 3;
    case RegStatus::MoreData:
    case RegStatus::InvalidArgument:
    case RegStatus::IoError: break;
  }
  print(stderr, what + QStringLiteral(": failed"));
  return 4;
}

int usage() {
  print(stderr, QStringLiteral("usage: vq-reg query HKLM|HKCU KEY NAME\n"
                               "       vq-reg add HKLM|HKCU KEY NAME DATA\n"
                               "       vq-reg path HKLM|HKCU"));
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() < 2) return usage();
  const std::optional<RegistryRoot> root = rootOf(args[1]);
  if (!root) return usage();
  const QString& command = args[0];

  if (command == QLatin1String("path") && args.size() == 2) {
    print(stdout, vq::os::registryHivePath(*root));
    return 0;
  }
  if (command == QLatin1String("query") && args.size() == 4) {
    RegistryKey key;
    if (const RegStatus opened = key.open(*root, args[2], RegistryKey::Access::Read);
        opened != RegStatus::Success) {
      return exitCode(opened, args[2]);
    }
    QString data;
    if (const RegStatus read = key.queryString(args[3], &data); read != RegStatus::Success) {
      return exitCode(read, args[2] + u'\\' + args[3]);
    }
    print(stdout, data);
    return 0;
  }
  if (command == QLatin1String("add") && args.size() == 5) {
    RegistryKey key;
    if (const RegStatus made = key.create(*root, args[2]); made != RegStatus::Success) {
      return exitCode(made, args[2]);
    }
    return exitCode(key.setString(args[3], args[4]), args[2] + u'\\' + args[3]);
  }
  return usage();
}
