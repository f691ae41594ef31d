#pragma once

#include <QString>
#include <span>

namespace Trelk {

// The computing operations of the converter panel, by name.
enum class Operation
{
    Mco,
    Mco2,
    Mco3,
    Mco4,
    Mco5,
    Mcn,
    Mcn2
};

// One entry of a conversion list: its text, and the operation and selector it runs.
struct CatalogueEntry
{
    const char16_t* text;
    Operation operation;
    int selector;
};

// The 30 currency conversions and the 10 unit conversions, in list order.
std::span<const CatalogueEntry> CurrencyCatalogue();
std::span<const CatalogueEntry> UnitCatalogue();

// The entry whose text equals `text` exactly (case and spacing included), or nullptr.
const CatalogueEntry* FindCatalogueEntry(std::span<const CatalogueEntry> catalogue,
                                         const QString& text);

} // namespace Trelk
