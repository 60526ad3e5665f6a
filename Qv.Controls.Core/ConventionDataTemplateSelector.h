#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

namespace Qv::Controls::Core {

// Builds the view of one view model.
using ViewFactory = std::function<QWidget *(QObject *viewModel, QWidget *parent)>;

// Picks, for a view model, the registered view whose key is derived from the view model's type
// name: the name without its namespace and without ViewModelSuffix, followed by
// TemplateKeySuffix ("MainViewModel" gives "MainDataTemplate"). Every concrete view model has
// Q_OBJECT, so that its own class name is the one seen.
class ConventionDataTemplateSelector
{
public:
    ConventionDataTemplateSelector() = default;
    virtual ~ConventionDataTemplateSelector() = default;

    const QString &ViewModelSuffix() const { return m_ViewModelSuffix; }
    const QString &TemplateKeySuffix() const { return m_TemplateKeySuffix; }
    // The registered views by key (ordinal, with case).
    QHash<QString, ViewFactory> &Templates() { return m_Templates; }
    const QHash<QString, ViewFactory> &Templates() const { return m_Templates; }

    // Whether this selector builds views for the item: any item that is present.
    virtual bool Match(const QObject *data) const { return data != nullptr; }
    // The view of the item (nullptr for none); a key without a registered view fails with
    // KeyNotFoundError.
    QWidget *Build(QObject *data, QWidget *parent = nullptr) const;
    // The key the item's view is registered under.
    QString TemplateKeyOf(const QObject *data) const;

    // The class name without its namespace.
    static QString ShortTypeName(const QObject *object);

protected:
    void SetViewModelSuffix(const QString &suffix) { m_ViewModelSuffix = suffix; }

private:
    QString m_ViewModelSuffix = QStringLiteral("ViewModel");
    QString m_TemplateKeySuffix = QStringLiteral("DataTemplate");
    QHash<QString, ViewFactory> m_Templates;
};

} // namespace Qv::Controls::Core
