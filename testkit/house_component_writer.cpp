/*
 * Builds house component tables as text, for tests that need such files on disk. The row functions
 * flatten typed arguments into a plain list of numbers, and HouseTableText prints any such list
 * without knowing which table it belongs to. Column order is therefore fixed solely by the order
 * of appends in each row function. The supplementary tile records have their own printer because
 * they begin with a name.
 */
#include "testkit/house_component_writer.h"

namespace testkit {

namespace {

// Taking a span lets arrays of 4, 6, 8 and 16 values share one function.
void Append(HouseTableRow& row, std::span<const int32_t> values) {
    row.insert(row.end(), values.begin(), values.end());
}

}  // namespace

std::string HouseTableText(const std::vector<HouseTableRow>& rows) {
    std::string text = "# house components\n# columns\n";
    for (const HouseTableRow& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            // The blank goes before every value but the first, so {3, 7} prints as "3 7" with no
            // blank at either end.
            text += (i ? " " : "") + std::to_string(row[i]);
        }
        text += '\n';
    }
    return text;
}

HouseTableRow WallRow(int32_t category, int32_t id, int32_t tooltip,
                      const std::array<int32_t, 8>& graphics,
                      const std::array<int32_t, 6>& alternates, int32_t trailing) {
    // Braces make a row holding these three values. The full row has 3 + 8 + 6 + 1 = 18 columns.
    HouseTableRow row{category, id, tooltip};
    Append(row, graphics);
    Append(row, alternates);
    row.push_back(trailing);
    return row;
}

HouseTableRow MiscRow(int32_t category, int32_t id, int32_t tooltip,
                      const std::array<int32_t, 8>& graphics, int32_t trailing) {
    // Without alternates the row has 3 + 8 + 1 = 12 columns.
    HouseTableRow row{category, id, tooltip};
    Append(row, graphics);
    row.push_back(trailing);
    return row;
}

HouseTableRow RoofRow(int32_t category, int32_t id, int32_t tooltip,
                      const std::array<int32_t, 16>& graphics, int32_t trailing) {
    HouseTableRow row{category, id, tooltip};
    Append(row, graphics);
    row.push_back(trailing);
    return row;
}

HouseTableRow SixteenRow(int32_t id, const std::array<int32_t, 16>& graphics, int32_t trailing) {
    // The braces matter: with parentheses this would be a row of id zeros instead of a row holding
    // id. The result has 18 columns, as many as a wall row but in another layout.
    HouseTableRow row{id};
    Append(row, graphics);
    row.push_back(trailing);
    return row;
}

HouseTableRow DoorRow(int32_t id, const std::array<int32_t, 8>& graphics, int32_t trailing) {
    HouseTableRow row{id};
    Append(row, graphics);
    row.push_back(trailing);
    return row;
}

HouseTableRow StairRow(int32_t id, int32_t block, const std::array<int32_t, 8>& graphics,
                       const std::array<int32_t, 4>& staircases, int32_t trailing) {
    // In braces these are two columns; in parentheses they would mean id copies of block. The row
    // ends up with 2 + 8 + 4 + 1 = 15 columns.
    HouseTableRow row{id, block};
    Append(row, graphics);
    Append(row, staircases);
    row.push_back(trailing);
    return row;
}

void HouseComponentFiles::WriteTo(const TempDir& dir) const {
    // A table left empty still yields a file with its two heading lines.
    dir.WriteText("walls.txt", HouseTableText(walls));
    dir.WriteText("floors.txt", HouseTableText(floors));
    dir.WriteText("doors.txt", HouseTableText(doors));
    dir.WriteText("stairs.txt", HouseTableText(stairs));
    dir.WriteText("misc.txt", HouseTableText(misc));
    dir.WriteText("teleprts.txt", HouseTableText(teleporters));
    dir.WriteText("roof.txt", HouseTableText(roofs));
}

std::string SuppInfoText(const std::vector<SuppInfoSpec>& records) {
    std::string text = "# supplementary tile information\n# name graphic flags\n";
    for (const SuppInfoSpec& r : records) {
        // The name is written without quotes, so a blank inside it would shift the columns behind
        // it.
        text += r.name + " " + std::to_string(r.graphic);
        // Each flag brings its own leading blank. The calls below set the column order, giving
        // fourteen flags after the name and graphic.
        auto flag = [&](bool f) { text += f ? " 1" : " 0"; };
        flag(r.spare);
        flag(r.wall);
        for (bool c : r.connections) {
            flag(c);
        }
        flag(r.carriesFloor);
        flag(r.xEdge);
        flag(r.yEdge);
        flag(r.corner);
        text += '\n';
    }
    return text;
}

}  // namespace testkit
