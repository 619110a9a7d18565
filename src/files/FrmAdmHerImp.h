#pragma once
// "Administración > Herramientas > Importar Archivo de Prescripción (AP)" (key
// "AdmHerImpPre") and "… > Importar Lista Externa (LE)" (key "AdmHerImpLis"): "&Nuevo" makes
// sure the side database is there (and, for prescriptions, that none is pending), "..."
// chooses a file and previews its tables with the rows that will be left out in red, and
// "&Aceptar" imports it as a task: the rows left out are listed, the question, then the
// import with progress (files/importacion.h) and its result.
#include <optional>

#include "files/importacion.h"
#include "ui/tarea.h"

class QLabel;
class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmHerImp : public VentanaTarea {
    Q_OBJECT
public:
    FrmAdmHerImp(const QString& clave, QWidget* padre = nullptr);

private:
    bool Lista() const { return tipo_ == TipoImportacion::Pacientes; }
    void Bloquear(ColorVB color);
    void Abrir();
    void PrepararGrillas();
    void MostrarArchivo(const ArchivoImportado& archivo);

    void CmdNuevo_Click();
    void CmdExaminar_Click();
    void CmdCancelar_Click() override;

    QString ElegirArchivo() override;
    bool Verificar(QString& archivo) override;
    bool Confirmar(const QString& archivo) override;
    QString TituloProgreso() const override { return QStringLiteral("Importando..."); }
    ResultadoCopia Ejecutar(const QString& archivo, const AvisoCopia& aviso) override;
    void Terminado(const QString& archivo, const ResultadoCopia& resultado) override;

    QLabel* PicTit = nullptr;
    QLabel* LblTex = nullptr;
    QLabel* LblFch = nullptr;
    QPushButton* CmdExaminar = nullptr;
    QLineEdit* TxtExa = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtFch = nullptr;
    Grilla* VfxRe1 = nullptr;
    Grilla* VfxRe2 = nullptr;
    Grilla* VfxRe3 = nullptr;
    Grilla* VfxRe4 = nullptr;
    QPushButton* CmdNuevo = nullptr;

    TipoImportacion tipo_;
    bool abierta_ = false;
    // The file examined last (what "&Aceptar" imports); none before, or after a refused one.
    std::optional<ArchivoImportado> archivo_;
    // The refusal of the last run (shown as a warning) when it was one.
    std::optional<Rechazo> rechazo_;
};

} // namespace pluva
