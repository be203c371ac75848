#pragma once
// The desktop's way of carrying a save between devices: one file, campus-years-save.json beside
// the save (or a path given on the command line), written by an export and read by an import.
#include <functional>
#include <string>

#include "platform/save_transfer.hpp"

namespace cy {

// The file beside the save at storePath: <its folder>/campus-years-save.json.
std::string transferFileBeside(const std::string& storePath);

// Writes the content to file: whole under a temporary name, then renamed over it; a file
// already there that holds something else is first moved aside to "<file>.<date-time>.bak".
// "" or the problem, naming the file.
std::string writeTransferFile(const std::string& file, const SaveContent& content);

// Reads a save file with every check (TransferProblem empty when it is sound).
TransferProblem readTransferFile(const std::string& file, const SaveSchema& schema, SaveContent& out);

// Imports the file into the save at storePath (no game plays on it): every check first, then
// the old save moved aside as --reset-store does and the imported one written as a fresh save.
// "" with where the old save went in movedTo ("" when there was none), or the problem.
std::string importTransferFile(const std::string& file, const std::string& storePath,
                               const SaveSchema& schema, std::string& movedTo);

// The settings screen's export and import in the window: the file beside the save.
class FileTransfer : public SaveTransfer {
 public:
  // say: one line for maintainers (stderr) on each export and import.
  FileTransfer(std::string storePath, const SaveSchema& schema, std::function<void(const std::string&)> say);
  std::string exportSave(SaveStore& store) override;
  bool importSave(SaveStore& store, std::string& said) override;
  const std::string& file() const { return file_; }

 private:
  std::string store_, file_;
  const SaveSchema& schema_;
  std::function<void(const std::string&)> say_;
};

}  // namespace cy
