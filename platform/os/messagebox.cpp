/*
 * Shows a modal box with an OK button and, in test mode, has a timer report and accept it. The
 * timer is set before exec(), because exec() blocks until the box closes and its event loop is
 * what runs the timer's callback.
 */
#include "platform/os/messagebox.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace vq::os {
namespace {

// Keeps a text of several lines on one output line. The backslash is escaped too, so that a line
// feed and a literal "\n" in the text stay different.
QString quoted(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += u'"';
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\': out += QStringLiteral("\\\\"); break;
      case u'"': out += QStringLiteral("\\\""); break;
      case u'\n': out += QStringLiteral("\\n"); break;
      case u'\r': out += QStringLiteral("\\r"); break;
      case u'\t': out += QStringLiteral("\\t"); break;
      default: out += c;
    }
  }
  out += u'"';
  return out;
}

QString iconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Warning: return QStringLiteral("warning");
    case QMessageBox::Information: return QStringLiteral("information");
    case QMessageBox::Critical: return QStringLiteral("critical");
    case QMessageBox::Question: return QStringLiteral("question");
    case QMessageBox::NoIcon: break;
  }
  return QStringLiteral("none");
}

void reportAndAccept(QMessageBox& box) {
  if (!box.isVisible()) {
    // Tries again in 10 ms instead of waiting here, which would stop the event loop that has to
    // show the box. With the box as context object, the call is dropped once the box is destroyed,
    // so the captured reference cannot dangle.
    QTimer::singleShot(10, &box, [&box] { reportAndAccept(box); });
    return;
  }
  const QString buttons = box.standardButtons() == QMessageBox::Ok ? QStringLiteral("ok")
                                                                   : QStringLiteral("other");
  // One arg() call with all four strings replaces the markers in a single pass, so a "%1" inside
  // the caption or text is left as it is.
  const QString line = QStringLiteral("vq-message-box icon=%1 buttons=%2 caption=%3 text=%4\n")
                           .arg(iconName(box.icon()), buttons, quoted(box.windowTitle()),
                                quoted(box.text()));
  std::fputs(line.toUtf8().constData(), stderr);
  std::fflush(stderr);
  box.accept();
}

void showBox(QMessageBox::Icon icon, const QString& text, const QString& caption, QWidget* parent) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  if (qEnvironmentVariable("VQ_AUTOTEST_MESSAGES") == QLatin1String("1")) {
    QTimer::singleShot(0, &box, [&box] { reportAndAccept(box); });
  }
  box.exec();
}

}  // namespace

void showMessageBox(const QString& text, const QString& caption, QWidget* parent) {
  showBox(QMessageBox::Warning, text, caption, parent);
}

void showInformationBox(const QString& text, const QString& caption, QWidget* parent) {
  showBox(QMessageBox::Information, text, caption, parent);
}

}  // namespace vq::os
