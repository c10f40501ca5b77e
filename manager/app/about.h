// CDlgAbout: the About box. Caption "About " + the application name; product name, version and
// the maker's notice in bold; links to the home page and the support and sales addresses;
// our own background picture and two painted lines.
#pragma once

#include <QDialog>

class QLabel;
struct CProductInfo;

namespace vq::kit {
class CLinkButton;
class IDialogs;
}  // namespace vq::kit

class CDlgAbout : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kVersion =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Version: 20.1"));

  CDlgAbout(vq::kit::IDialogs& dialogs, const CProductInfo& info, QWidget* parent = nullptr);

  QLabel* ProductText() const { return m_pProduct; }
  QLabel* VersionText() const { return m_pVersion; }
  QLabel* NoticeText() const { return m_pNotice; }
  vq::kit::CLinkButton* HomePageLink() const { return m_pHome; }
  vq::kit::CLinkButton* SupportLink() const { return m_pSupport; }
  vq::kit::CLinkButton* SalesLink() const { return m_pSales; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* m_pProduct;
  QLabel* m_pVersion;
  QLabel* m_pNotice;
  vq::kit::CLinkButton* m_pHome;
  vq::kit::CLinkButton* m_pSupport;
  vq::kit::CLinkButton* m_pSales;
};
