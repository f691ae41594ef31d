/*
 * Holds two fixed tables that pair a conversion's caption with an operation and a number, and
 * looks entries up by caption. The tables are compile-time constants with static storage, so the
 * spans handed out, and pointers found through them, stay valid while this code is loaded.
 */
#include "converter/Catalogue.h"

#include <array>

namespace Trelk {

namespace {

// Rows may share a target: "Fbelge to €" and "FLux to €" both give Mco with 4, so a caption cannot
// be recovered from operation and number alone. The array size must follow the rows: one row too
// many does not compile.
constexpr std::array<CatalogueEntry, 30> currencies{{
    {u"£ to €", Operation::Mco2, 6},       {u"£ to ¥", Operation::Mco4, 5},
    {u"£ to $", Operation::Mco5, 4},       {u"€ to £", Operation::Mco2, 5},
    {u"€ to $", Operation::Mco2, 3},       {u"€ to ¥", Operation::Mco2, 1},
    {u"€ to CAN.$", Operation::Mco3, 5},   {u"$ to €", Operation::Mco2, 4},
    {u"$ to £", Operation::Mco5, 3},       {u"$ to ¥", Operation::Mco5, 1},
    {u"$ to CAN.$", Operation::Mco5, 2},   {u"¥ to €", Operation::Mco2, 2},
    {u"¥ to $", Operation::Mco4, 1},       {u"¥ to CAN.$", Operation::Mco4, 2},
    {u"¥ to £", Operation::Mco4, 4},       {u"CAN.$ to $", Operation::Mco5, 5},
    {u"CAN.$ to ¥", Operation::Mco4, 3},   {u"CAN.$ to €", Operation::Mco3, 6},
    {u"F to €", Operation::Mco, 2},        {u"€ to F", Operation::Mco, 1},
    {u"Fbelge to €", Operation::Mco, 4},   {u"€ to Fbelge", Operation::Mco, 3},
    {u"FLux to €", Operation::Mco, 4},     {u"€ to FLux", Operation::Mco, 3},
    {u"DMark to €", Operation::Mco, 6},    {u"€ to DMark", Operation::Mco, 5},
    {u"€ to Lire", Operation::Mco3, 3},    {u"€ to Pesetas", Operation::Mco3, 1},
    {u"Pesetas to €", Operation::Mco3, 2}, {u"Lire to €", Operation::Mco3, 4},
}};

// "Km To Miles" really has the capital T.
constexpr std::array<CatalogueEntry, 10> units{{
    {u"Km To Miles", Operation::Mcn, 3},
    {u"Miles to Km", Operation::Mcn, 4},
    {u"cm to inch", Operation::Mcn, 5},
    {u"inch to cm", Operation::Mcn, 6},
    {u"°F to °C", Operation::Mcn, 1},
    {u"°F to °K", Operation::Mcn2, 3},
    {u"°C to °F", Operation::Mcn, 2},
    {u"°C to °K", Operation::Mcn2, 1},
    {u"°K to °C", Operation::Mcn2, 2},
    {u"°K to °F", Operation::Mcn2, 4},
}};

} // namespace

std::span<const CatalogueEntry> CurrencyCatalogue()
{
    return currencies;
}
std::span<const CatalogueEntry> UnitCatalogue()
{
    return units;
}

// Compares whole captions in table order, case included: "Km To Miles" in the unit table gives Mcn
// with 3, while "Km to Miles" gives null. The result points into the caller's catalogue, not to a
// copy.
const CatalogueEntry* FindCatalogueEntry(std::span<const CatalogueEntry> catalogue,
                                         const QString& text)
{
    for (const CatalogueEntry& entry : catalogue)
        if (text == QString::fromUtf16(entry.text))
            return &entry;
    return nullptr;
}

} // namespace Trelk
