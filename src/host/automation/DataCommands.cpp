/*
 * Answers two queries, one listing stored files with their sizes and one giving counts of fetches
 * and picture decodes. Each refuses arguments before it writes anything.
 */
#include "host/automation/DataCommands.h"

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "host/BackgroundPictureDecoder.h"
#include "host/fetch/FetchService.h"
#include "host/files/FolderFileStore.h"

namespace ashfront {

// The handlers the table keeps hold a reference to this object, so it must live as long as they
// can be called.
void DataCommands::Register(CommandTable& table) {
    table.Add("files", *this, &DataCommands::Files);
    table.Add("fetches", *this, &DataCommands::Fetches);
}

void DataCommands::Files(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("files");
    answer.Key("files").BeginObject();
    for (const auto& [name, size] : files_.List()) answer.Field(name, size);
    answer.EndObject();
}

void DataCommands::Fetches(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("fetches");
    answer.Field("pending", web_.pendingCount()).Field("done", web_.doneCount()).Field("decoding", decoder_.pendingCount());
}

}  // namespace ashfront
