/*
 * Walks an XML resource once, hands each matching element to a callback and stops at the first
 * error; on false the table's constructor drops the rows gathered so far.
 */
#include "tables/XmlDataLoad.h"

platform::Result<std::unique_ptr<platform::XmlReader>> XmlDataLoad::LoadXml(const std::string& strXml) const {
    return m_resources.OpenXml(strXml);
}

bool XmlDataLoad::ReadRows(const std::string& strXml, std::string_view rowName,
                           const std::function<void(XmlRow&)>& readRow) {
    auto opened = LoadXml(strXml);
    if (!opened) {
        m_strLoadError = opened.error();
        return false;
    }
    platform::XmlReader& reader = *opened.value();
    while (reader.Read()) {
        if (!reader.IsStartElement(rowName)) continue;
        // The row shares this reader, so the loop goes on after the children that readRow
        // consumed.
        XmlRow row(reader, strXml);
        readRow(row);
        if (row.Failed()) {
            m_strLoadError = row.Error();
            return false;
        }
    }
    // The loop also ends when reading breaks off, so a normal end has to be told from an error
    // here.
    if (reader.Failed()) {
        m_strLoadError = reader.Error();
        return false;
    }
    return true;
}
