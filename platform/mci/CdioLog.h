#pragma once

// libcdio's own log handler ends the process on any error it logs. This one
// passes every message to the program's logging (category orvak.mci.libcdio)
// and returns. install() is called before the first libcdio call of this
// layer; calling it again changes nothing.
namespace CdioLog {

void install();

} // namespace CdioLog
