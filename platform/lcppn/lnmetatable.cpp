#include "platform/lcppn/lnmetatable.h"

#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"

LNSTATUS LNMetaTable::ReadTitle(std::string* title) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  LNStatement st(connection_, kReadTitle, "SELECT value FROM meta WHERE key='title'");
  if (st.status()) return st.status();
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  title->assign(row ? st.ColumnBytes(0) : std::string_view());
  return LNNOERROR;
}

LNSTATUS LNMetaTable::WriteTitle(const std::string& title) {
  if (LNSTATUS status = connection_.BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    LNStatement st(connection_, kWriteTitle,
                   "INSERT OR REPLACE INTO meta(key, value) VALUES('title', ?1)");
    status = st.status();
    if (status == LNNOERROR) {
      st.BindText(1, title);
      status = st.Run();
    }
  }
  const LNSTATUS ended = connection_.EndWrite(status == LNNOERROR);
  return status ? status : ended;
}
