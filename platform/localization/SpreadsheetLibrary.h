#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::localization {

// The spreadsheet tables shipped with the app: one UTF-8 CSV file per document and sheet, named
// "<document>.<sheet>.csv", in one folder. A document is asked for by name, a sheet of it by
// name (its worksheet id), and a cell by row and column counted from 1. A file that cannot be
// read counts as absent; a cell outside the table reads empty.
class SpreadsheetLibrary
{
public:
    using WorksheetId = int;
    static constexpr WorksheetId k_noWorksheet = -1;

    explicit SpreadsheetLibrary(std::filesystem::path folder);

    class Document
    {
    public:
        const std::string& GetName() const { return m_name; }
        // k_noWorksheet for a sheet the document does not have.
        WorksheetId GetWorksheetId(std::string_view sheet) const;
        std::string_view GetCell(WorksheetId worksheet, int row, int column) const;

    private:
        friend class SpreadsheetLibrary;
        using Rows = std::vector<std::vector<std::string>>;

        std::string m_name;
        std::vector<std::string> m_sheetNames;
        std::vector<Rows> m_sheets;
    };

    // None when no sheet of that document is shipped.
    const Document* FindDocument(std::string_view name);

    const std::filesystem::path& GetFolder() const { return m_folder; }

private:
    std::optional<Document> Load(std::string_view name) const;

    std::filesystem::path m_folder;
    std::map<std::string, std::optional<Document>, std::less<>> m_documents;
};

}
