#pragma once
// Seam for every message box and file chooser of the program. Production shows Qt dialogs
// titled "PLUVA"; tests install a scripted implementation (tests/support) that records
// what was said and answers from a queue.
#include <QString>

class QMessageBox;

namespace pluva {

enum class TipoMensaje { Informacion, Advertencia, Critico, Pregunta };

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Modal box with an OK button.
    virtual void Mensaje(TipoMensaje tipo, const QString& texto) = 0;
    // Modal Yes/No box, Yes the default; the icon follows `icono`. True on Yes.
    virtual bool Pregunta(TipoMensaje icono, const QString& texto) = 0;
    // The same box with No as the default button, for a question whose Yes may do harm
    // (Enter alone must not say Yes). Scripted dialogs answer it like any question.
    virtual bool PreguntaNo(TipoMensaje icono, const QString& texto) { return Pregunta(icono, texto); }
    // File choosers: the chosen path, or "" when the user cancelled.
    virtual QString AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) = 0;
    virtual QString GuardarArchivo(const QString& titulo, const QString& filtro, const QString& ruta) = 0;
    virtual QString ElegirCarpeta(const QString& titulo, const QString& carpeta) = 0;
};

// The box the production dialogs show, built but not shown: titled "PLUVA", OK, or Yes and
// No with Yes the default when `pregunta`. The caller owns it.
QMessageBox* CrearCajaMensaje(TipoMensaje tipo, const QString& texto, bool pregunta);

// The dialogs in force. FijarDialogos(nullptr) restores the production ones.
Dialogos& ObtenerDialogos();
void FijarDialogos(Dialogos* dialogos);

} // namespace pluva
