// Resource paths of the manager's pictures (our own SVGs under manager/res/art, built in
// as Qt resources by the vq_art library).
#pragma once

#include <QString>

namespace art {

inline const QString kBanner = QStringLiteral(":/art/banner.svg");              // 206 x 452
inline const QString kStripSource = QStringLiteral(":/art/strip_source.svg");   // 645 x 35
inline const QString kStripOperation = QStringLiteral(":/art/strip_operation.svg");
inline const QString kStripStatus = QStringLiteral(":/art/strip_status.svg");
inline const QString kAboutBackground = QStringLiteral(":/art/about.svg");      // 543 x 310
inline const QString kApplicationIcon = QStringLiteral(":/art/app.svg");
// Tool bar and menu images, one per command (drawn 32 x 32, shown 16 x 16 in menus).
inline const QString kAddNew = QStringLiteral(":/art/tb_add.svg");
inline const QString kBack = QStringLiteral(":/art/tb_back.svg");
inline const QString kNext = QStringLiteral(":/art/tb_next.svg");
inline const QString kStop = QStringLiteral(":/art/tb_stop.svg");
inline const QString kHelp = QStringLiteral(":/art/tb_help.svg");
inline const QString kAbout = QStringLiteral(":/art/tb_about.svg");
inline const QString kHomePage = QStringLiteral(":/art/tb_home.svg");
inline const QString kExit = QStringLiteral(":/art/tb_exit.svg");
// The search dialog's running picture: a glass circling over a folder.
inline const QString kSearchFolder = QStringLiteral(":/art/search_folder.svg");  // 64 x 48
inline const QString kSearchGlass = QStringLiteral(":/art/search_glass.svg");    // 28 x 28

}  // namespace art
