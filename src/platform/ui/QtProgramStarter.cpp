/*
 * Converts the UTF-8 path and arguments to Qt strings and starts the program detached.
 */
#include "platform/ui/QtProgramStarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace platform {

StartResult QtProgramStarter::StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  const QString path = QString::fromStdString(program);
  // Checked beforehand because startDetached gives only true or false, which cannot tell a missing
  // file from a failed start.
  if (!QFileInfo::exists(path)) return StartResult::Missing;
  QStringList args;
  for (const std::string& argument : arguments) args << QString::fromStdString(argument);
  QProcess process;
  process.setProgram(path);
  process.setArguments(args);
  process.setStandardInputFile(QProcess::nullDevice());
  return process.startDetached() ? StartResult::Started : StartResult::Failed;
}

}  // namespace platform
