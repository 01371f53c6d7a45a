/*
 * Reads a table file within the size limit and hands its bytes to ParseCodeTable; a failure of
 * either step leaves Page empty and fills Message and Detail, so callers test Page first.
 */
#include "text/CodeTableFile.h"

#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "text/CodeTable.h"

namespace vorlith {

CodeTableFile ReadCodeTableFile(const std::string& path) {
    CodeTableFile result;
    const ReadResult file = ReadFileAtMost(PathFromUtf8(path), MaxCodeTableBytes);
    if (!file.Ok) {
        result.Message = "Cannot read the code table!";
        result.Detail = file.TooLarge ? "A table of 256 codes is far smaller than " +
                                            std::to_string(MaxCodeTableBytes >> 10) + " KB."
                                      : file.Reason;
        return result;
    }
    // Only the last part of the path names the page: tables/ro.tbl is called ro.tbl.
    CodeTableRead table = ParseCodeTable(file.Bytes, Utf8FromPath(PathFromUtf8(path).filename()));
    if (!table.Page) {
        result.Message = "Not a code table!";
        result.Detail = table.Error;
        return result;
    }
    result.Page = std::move(table.Page);
    result.Notes = std::move(table.Notes);
    return result;
}

}  // namespace vorlith
