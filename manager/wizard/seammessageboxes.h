// The split's message boxes in the window: each message is shown through the dialog seam
// on the user-interface thread, and a worker that calls ShowMessage waits until the user
// has closed it.
#pragma once

#include "manager/engine/split_frontend.h"

#include <QObject>

namespace vq::kit {
class IDialogs;
}

class CSeamMessageBoxes : public QObject, public IMessageBoxes {
  Q_OBJECT

 public:
  // `dialogs` and `owner` must outlive this object; it lives on the user-interface thread.
  CSeamMessageBoxes(vq::kit::IDialogs& dialogs, QWidget* owner);

  void ShowMessage(const QString& text) override;

 private:
  vq::kit::IDialogs& m_dialogs;
  QWidget* m_pOwner;
};
