// Resource paths of the manager's pictures (our own SVGs under manager/res/art, built in
// as Qt resources by the vq_art library).
#pragma once

#include <QString>

namespace art {

inline const QString kBanner = QStringLiteral(":/art/banner.svg");              // 206 x 452
inline const QString kStripSource =
    QStringLiteral(QT_TRANSLATE_NOOP("Window", ":/art/strip_source.svg"));  // 645 x 35
inline const QString kStripOperation =
    QStringLiteral(QT_TRANSLATE_NOOP("Window", ":/art/strip_operation.svg"));
inline const QString kStripStatus =
    QStringLiteral(QT_TRANSLATE_NOOP("Window", ":/art/strip_status.svg"));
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

// The folder tree's pictures, 16 x 16, in the order of their indexes (0 to 20).
inline constexpr int kTreeImageCount = 21;
inline const QString kTreeImages[kTreeImageCount] = {
    QStringLiteral(":/art/tree_00_people.svg"),
    QStringLiteral(":/art/tree_01_calendar_page.svg"),
    QStringLiteral(":/art/tree_02_pencil.svg"),
    QStringLiteral(":/art/tree_03_intray.svg"),
    QStringLiteral(":/art/tree_04_pin.svg"),
    QStringLiteral(":/art/tree_05_screen_hand.svg"),
    QStringLiteral(":/art/tree_06_flag_people.svg"),
    QStringLiteral(":/art/tree_07_sent_letter.svg"),
    QStringLiteral(":/art/tree_08_todo.svg"),
    QStringLiteral(":/art/tree_09_bin.svg"),
    QStringLiteral(":/art/tree_10_alarm.svg"),
    QStringLiteral(":/art/tree_11_contact_card.svg"),
    QStringLiteral(":/art/tree_12_cabinets.svg"),
    QStringLiteral(":/art/tree_13_folder.svg"),
    QStringLiteral(":/art/tree_14_layers.svg"),
    QStringLiteral(":/art/tree_15_two_people.svg"),
    QStringLiteral(":/art/tree_16_junk_envelope.svg"),
    QStringLiteral(":/art/tree_17_checklist.svg"),
    QStringLiteral(":/art/tree_18_calendar_grid.svg"),
    QStringLiteral(":/art/tree_19_pen_pot.svg"),
    QStringLiteral(":/art/tree_20_red_panel.svg"),
};

}  // namespace art
