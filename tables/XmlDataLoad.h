#pragma once
// The base of every data table: opens a text resource as a forward-only XML reader and
// reads its rows. A table that fails to load keeps no rows and says why, so a truncated or
// malformed file never yields a partial table.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/xml/TextResources.h"
#include "platform/xml/XmlReader.h"
#include "tables/XmlRow.h"

class XmlDataLoad {
public:
    bool IsLoaded() const { return m_strLoadError.empty(); }
    const std::string& GetLoadError() const { return m_strLoadError; }  // empty when loaded

protected:
    explicit XmlDataLoad(platform::TextResources resources) : m_resources(std::move(resources)) {}

    platform::Result<std::unique_ptr<platform::XmlReader>> LoadXml(const std::string& strXml) const;
    // Hands every start element named rowName to readRow, to the end of the document.
    // False, with the error kept, when the resource or any row fails.
    bool ReadRows(const std::string& strXml, std::string_view rowName, const std::function<void(XmlRow&)>& readRow);

private:
    platform::TextResources m_resources;
    std::string m_strLoadError;
};

// A table of rows with an int nID, kept in file order; lookups answer from the first match.
template <typename Row>
class XmlTable : public XmlDataLoad {
public:
    int GetItemCount() const { return static_cast<int>(m_lst.size()); }
    // Id of the row at a position in file order; 0 for a position outside the list.
    int GetID(int nIndex) const {
        return nIndex >= 0 && nIndex < GetItemCount() ? m_lst[static_cast<size_t>(nIndex)].nID : 0;
    }
    const std::vector<Row>& GetRows() const { return m_lst; }

protected:
    XmlTable(platform::TextResources resources, const std::string& strXml, std::string_view rowName,
             Row (*readRow)(XmlRow&))
        : XmlDataLoad(std::move(resources)) {
        const bool loaded = ReadRows(strXml, rowName, [&](XmlRow& row) {
            Row parsed = readRow(row);
            if (!row.Failed()) m_lst.push_back(std::move(parsed));
        });
        if (!loaded) m_lst.clear();
    }

    const Row* Find(int nID) const {
        for (const Row& row : m_lst) {
            if (row.nID == nID) return &row;
        }
        return nullptr;
    }
    // A copy of the first row with this id, or an all-zero row.
    Row RowOf(int nID) const {
        const Row* row = Find(nID);
        return row != nullptr ? *row : Row{};
    }
    // The id of the first row that matches, or 0.
    template <typename Predicate>
    int IdOfFirst(Predicate matches) const {
        for (const Row& row : m_lst) {
            if (matches(row)) return row.nID;
        }
        return 0;
    }
    // The field of the first row with this id, or the field's zero value.
    template <typename Field>
    Field FieldOf(int nID, Field Row::*field) const {
        const Row* row = Find(nID);
        return row != nullptr ? row->*field : Field{};
    }

    std::vector<Row> m_lst;  // file order, never sorted or de-duplicated
};
