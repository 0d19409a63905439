/*
 * Supplies the accessible objects for form windows, their client areas and their labels. Factory
 * chooses one by class name, and each reads its widget anew when queried, keeping no copy that
 * could go stale. The client area takes its children from the form window above it, while a label
 * answers through two interfaces, the widget's and a text one.
 */
#include "runtime/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "runtime/qt/client.h"
#include "runtime/qt/label.h"
#include "runtime/qt/window.h"

namespace rudizer {

namespace {

class FormAccessible final : public QAccessibleWidget {
public:
    // The role is settled here, once, by whether the form has a parent at this moment; a parent
    // given later does not change it.
    explicit FormAccessible(QWidget* form)
        : QAccessibleWidget(
              form, form->parentWidget() != nullptr ? QAccessible::Dialog : QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

// The client area lists its controls in the form's reading order, which leaves the decorations
// out.
class ClientAccessible final : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget* client) : QAccessibleWidget(client, QAccessible::Client) {}

    // Count, child and index all go through Shown(), so they agree on the numbering: with three
    // controls the indices run 0 to 2, and child(3) is null.
    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A control left out of the reading order gives -1, as a null child does.
        return child != nullptr ? static_cast<int>(Shown().indexOf(child->object())) : -1;
    }

private:
    // The client must be a direct child of a FormWindow; under any other parent the list is empty
    // and no children are reported.
    QList<QWidget*> Shown() const {
        const auto* window = qobject_cast<const FormWindow*>(widget()->parentWidget());
        return window != nullptr ? window->InReadingOrder() : QList<QWidget*>();
    }
};

class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(FormLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Readers reach the text interface through this call alone. The cast must come before the
    // pointer turns into void*, because the second base lies at a different address from the
    // first.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            // Screen readers present a label by its name, so the name is what the label shows;
            // which field it is, "Hours" say, is its description.
            case QAccessible::Name:
                return Label().Caption();
            case QAccessible::Description:
                return Label().accessibleDescription();
            case QAccessible::Value:
                return Label().Caption();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    // The caption, read as plain text that cannot be selected or edited.
    QString text(int start, int end) const override {
        // The end offset is exclusive: 1 to 3 of "Hours" gives "ou".
        return Label().Caption().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Label().Caption().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole caption as a single run without attributes, so "Hours" yields 0 to 5
    // whatever offset is asked about.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    const FormLabel& Label() const { return *static_cast<const FormLabel*>(widget()); }
};

// The toolkit tries an object's own class name first and then those of its base classes, so a
// class derived from FormWindow is served here too. Null passes the question on, which is how
// buttons keep the toolkit's view.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("rudizer::FormLabel")) {
        return new LabelAccessible(static_cast<FormLabel*>(widget));
    }
    if (className == QLatin1String("rudizer::FormClient")) {
        return new ClientAccessible(widget);
    }
    if (className == QLatin1String("rudizer::FormWindow")) {
        return new FormAccessible(widget);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
}

}  // namespace rudizer
