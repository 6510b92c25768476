/*
 * Builds the dialog for the current language from commands_.settings: two path boxes, each with a
 * "参照" button, and a use/no-use radio pair. A "参照" button runs Browse, which asks the injected
 * chooseFile_ callback for a file and puts the chosen path in its box. OK gathers both paths and
 * the radio choice into a DictionaryChoice for commands_.AcceptDictionarySettings. The dialog
 * closes only when that call returns true, and Cancel rejects without passing anything on.
 */
#include "gui/dictionary_settings_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/qt_text.h"

namespace kotobi::gui {

DictionarySettingsDialog::DictionarySettingsDialog(
    MainWindowCommands& commands, std::function<OpenDialogAnswer(const OpenDialogRequest&)> chooseFile,
    QWidget* parent)
    : QDialog(parent), commands_(commands), chooseFile_(std::move(chooseFile)) {
  // The caption depends on the current language, so the dialog must be built after that language
  // is chosen.
  setWindowTitle(Q(DictionarySettingsCaption(commands_.settings.currentLanguage)));
  // Without auto-fill the Window colour set below would not be painted behind the widgets.
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
  setPalette(grey);

  const QFont boxFont = JapaneseFont(u"ＭＳ Ｐゴシック", 11.25);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("基本辞書ファイル [.dic]")), 0, 0, 1, 2);
  // Both boxes open with the paths stored for the current language, so OK with no edits hands the
  // same paths back.
  basicBox = new QLineEdit(Q(commands_.settings.Current().basicDictionary));
  basicBox->setFont(boxFont);
  basicBox->setMinimumWidth(360);
  browseBasic = new QPushButton(QStringLiteral("参照"));
  grid->addWidget(basicBox, 1, 0);
  grid->addWidget(browseBasic, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("専門辞書ファイル [.dic]")), 2, 0, 1, 2);
  specialisedBox = new QLineEdit(Q(commands_.settings.Current().specialisedDictionary));
  specialisedBox->setFont(boxFont);
  browseSpecialised = new QPushButton(QStringLiteral("参照"));
  grid->addWidget(specialisedBox, 3, 0);
  grid->addWidget(browseSpecialised, 3, 1);

  auto* useGroup = new QGroupBox(QStringLiteral("専門辞書使用"));
  auto* useLayout = new QHBoxLayout(useGroup);
  useOption = new QRadioButton(QStringLiteral("する"));
  noUseOption = new QRadioButton(QStringLiteral("しない"));
  useLayout->addWidget(useOption);
  useLayout->addWidget(noUseOption);
  (commands_.settings.UseSpecialised() ? useOption : noUseOption)->setChecked(true);
  grid->addWidget(useGroup, 4, 0);

  auto* buttons = new QHBoxLayout;
  okButton = new QPushButton(QStringLiteral("OK"));
  cancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  okButton->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  grid->addLayout(buttons, 5, 0, 1, 2);

  // Giving this as the context object disconnects the lambdas when the dialog is destroyed, so
  // they never run on a dead dialog.
  connect(browseBasic, &QPushButton::clicked, this, [this] { Browse(basicBox); });
  connect(browseSpecialised, &QPushButton::clicked, this, [this] { Browse(specialisedBox); });
  connect(okButton, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DictionarySettingsDialog::Browse(QLineEdit* box) {
  const OpenDialogAnswer answer =
      chooseFile_(DictionaryBrowseRequest(U(box->text()), commands_.settings.currentLanguage));
  // An empty path, as from a cancelled open dialog, leaves the box text as it was.
  if (!answer.path.empty()) box->setText(QString::fromStdString(answer.path));
}

void DictionarySettingsDialog::Accept() {
  DictionaryChoice choice;
  choice.basic = U(basicBox->text());
  choice.specialised = U(specialisedBox->text());
  choice.useSpecialised = useOption->isChecked();
  // When the choice is refused the dialog stays open, so the user can correct the paths.
  if (commands_.AcceptDictionarySettings(choice)) accept();
}

}  // namespace kotobi::gui
