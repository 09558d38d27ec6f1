// The Qt views' models: a list of a hundred thousand price lines arrives and leaves in one
// change of the model, and a row is converted to Qt text only when the view asks for it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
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

}  // namespace
