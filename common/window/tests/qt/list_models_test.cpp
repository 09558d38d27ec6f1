// The Qt views' models: a list of a hundred thousand price lines arrives and leaves in one
// change of the model, and a row is converted to Qt text only when the view asks for it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>

#include "common/testing/driver.h"
#include "common/window/window.h"
#include "native_window.h"

using namespace common;

namespace {

TEST(ListModels, ManyRowsChangeTheModelInOneStep) {
    common::testing::Driver driver;
    Window window;
    ASSERT_EQ(open_window(window, 10, 10, 600, 400, 0, nullptr, "Lists", nullptr), 1);
    add_control(window, KIND_LIST_BOX, "", 5, 5, 100, 100, 0x50B10141, 1);
    add_control(window, KIND_COMBO_BOX, "", 120, 5, 100, 200, 0x50210042, 2);
    std::vector<std::string> texts(1000, "row");
    texts[500] = "\xA3 5 \x81\x8D\x80";
    for (int id : {1, 2}) {
        QAbstractItemModel* model =
            id == 1 ? qobject_cast<QAbstractItemView*>(control_widget(window, id))->model()
                    : qobject_cast<QComboBox*>(control_widget(window, id))->model();
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        list_add_all(window, id, texts);
        EXPECT_EQ(inserted.count(), 1) << id;
        EXPECT_EQ(model->index(500, 0).data().toString(),
                  QString::fromUtf16(u"\u00A3 5 \u0081\u008D\u20AC"));
        list_delete_rows(window, id, 0, 2000);
        EXPECT_EQ(removed.count(), 1) << id;
    }
}

// A row rewritten in place tells the view of that row alone, an unchanged text tells it nothing,
// and a sort of every row is one reset of the view, not one move per row.
TEST(ListModels, ARowChangedOrAllRowsReorderedTellTheViewOnce) {
    common::testing::Driver driver;
    Window window;
    ASSERT_EQ(open_window(window, 10, 10, 600, 400, 0, nullptr, "Lists", nullptr), 1);
    add_control(window, KIND_LIST_BOX, "", 5, 5, 100, 100, 0x50B10141, 1);
    list_add_all(window, 1, {" 5", " 6", " 5"});
    QAbstractItemModel* model =
        qobject_cast<QAbstractItemView*>(control_widget(window, 1))->model();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    list_replace(window, 1, 1, " 0");
    list_replace(window, 1, 2, " 5");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(model->index(1, 0).data().toString(), QString(" 0"));
    list_reorder(window, 1, {1, 1, 0});
    EXPECT_EQ(reset.count(), 0);
    list_reorder(window, 1, {1, 2, 0});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(model->index(0, 0).data().toString(), QString(" 0"));
}

// The program's mark on a row is drawn in the selection's colours, and the row above it, in
// view and neither marked nor chosen, in none of them.
TEST(ListModels, AMarkedRowIsDrawnInTheSelectionsColours) {
    common::testing::Driver driver;
    Window window;
    ASSERT_EQ(open_window(window, 10, 10, 600, 400, 0, nullptr, "Lists", nullptr), 1);
    add_control(window, KIND_LIST_BOX, "", 5, 5, 100, 100, 0x50B10141, 1);
    for (int i = 0; i < 60; ++i) list_add(window, 1, "row " + std::to_string(i));
    auto* list = qobject_cast<QAbstractItemView*>(control_widget(window, 1));
    list_set_selected(window, 1, 40);
    const int top = list->indexAt(QPoint(2, 2)).row();
    ASSERT_GT(top, 20);
    const int mark = top + 1;
    list_set_marked(window, 1, mark);
    list_replace(window, 1, mark, "changed");
    const QImage shown = list->grab().toImage();
    const QPoint inside = list->viewport()->pos();
    const QRect marked = list->visualRect(list->model()->index(mark, 0)).translated(inside);
    const QRect plain = list->visualRect(list->model()->index(top, 0)).translated(inside);
    const QColor highlight = list->palette().color(QPalette::Highlight);
    // How much of a row, as drawn, is in the selection's colour.
    const auto highlighted_share = [&](QRect row) {
        row &= shown.rect();
        int coloured = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                coloured += shown.pixelColor(x, y) == highlight ? 1 : 0;
        return row.isEmpty() ? 0.0 : double(coloured) / (row.width() * row.height());
    };
    EXPECT_GT(highlighted_share(marked), 0.5);
    EXPECT_EQ(highlighted_share(plain), 0.0);
}

}  // namespace
