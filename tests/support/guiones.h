#pragma once
// Scripted seams for tests: dialogs that record every message and answer from a queue,
// a fixed clock, a desktop that records instead of acting.
#include <QDateTime>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/dialogos.h"
#include "platform/escritorio.h"
#include "platform/modal.h"
#include "platform/reloj.h"

namespace pluva::prueba {

struct MensajeRegistrado {
    TipoMensaje tipo;
    QString texto;
    bool pregunta = false;
    bool noPorDefecto = false;  // a question whose default button is No
};

// Records every message and question; answers every question with `respuesta` and every
// file chooser with nothing, for a walk that must not stop on any box. The dialogs before it
// are back when it goes.
class DialogosFijos : public Dialogos {
public:
    explicit DialogosFijos(bool respuesta) : respuesta_(respuesta), previos_(&ObtenerDialogos()) { FijarDialogos(this); }
    ~DialogosFijos() override { FijarDialogos(previos_); }
    DialogosFijos(const DialogosFijos&) = delete;
    DialogosFijos& operator=(const DialogosFijos&) = delete;
    void Mensaje(TipoMensaje, const QString& texto) override { dichos << texto; }
    bool Pregunta(TipoMensaje, const QString& texto) override {
        dichos << texto;
        return respuesta_;
    }
    QString AbrirArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString GuardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString ElegirCarpeta(const QString&, const QString&) override { return {}; }
    QStringList dichos;

private:
    bool respuesta_;
    Dialogos* previos_;
};

// Records messages; answers questions and file choosers from a queue the test filled.
// Being asked something it was not told to expect fails the test.
class DialogosGuion : public Dialogos {
public:
    DialogosGuion() { FijarDialogos(this); }
    ~DialogosGuion() override;

    // Queue answers: "Yes"/"No" for questions, a path (or "") for file choosers.
    DialogosGuion& Responder(const QString& respuesta) { respuestas.push_back(respuesta); return *this; }
    DialogosGuion& Si() { return Responder(QStringLiteral("Yes")); }
    DialogosGuion& No() { return Responder(QStringLiteral("No")); }

    void Mensaje(TipoMensaje tipo, const QString& texto) override;
    bool Pregunta(TipoMensaje icono, const QString& texto) override;
    // Answered like any question; recorded as one whose default button is No.
    bool PreguntaNo(TipoMensaje icono, const QString& texto) override;
    QString AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) override;
    QString GuardarArchivo(const QString& titulo, const QString& filtro, const QString& ruta) override;
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override;

    // Texts of every message and question, in order.
    QStringList Textos() const;
    // The last message or question ("" when none).
    QString Ultimo() const { return registro.empty() ? QString() : registro.back().texto; }
    bool Dijo(const QString& texto) const { return Textos().contains(texto); }
    void Limpiar() { registro.clear(); }

    std::vector<MensajeRegistrado> registro;
    std::deque<QString> respuestas;
    // The folder the last file chooser opened in ("" for the system's choice).
    QString carpetaAbrir;
    // Called as each message or question is shown, before it is recorded: a test looks
    // there at the state of the program while the box would wait for the user.
    std::function<void(const MensajeRegistrado&)> alMostrar;

private:
    QString Siguiente(const QString& que);
    void Registrar(const MensajeRegistrado& m);
};

// True when another open copy of the program could begin a save on the database file at
// `ruta` now (no transaction holds its write lock): tried on a connection of its own,
// without waiting.
bool EscrituraLibre(const QString& ruta);

// A clock stopped at the given moment.
class RelojFijo : public Reloj {
public:
    explicit RelojFijo(const QDateTime& momento) : momento_(momento) { FijarReloj(this); }
    explicit RelojFijo(const QDate& dia) : RelojFijo(QDateTime(dia, QTime(10, 0, 0))) {}
    ~RelojFijo() override { FijarReloj(nullptr); }
    QDateTime Ahora() const override { return momento_; }
    void Fijar(const QDateTime& momento) { momento_ = momento; }
    void Fijar(const QDate& dia) { momento_ = QDateTime(dia, QTime(10, 0, 0)); }

private:
    QDateTime momento_;
};

// Records what would be opened, previewed or ended.
class EscritorioGuion : public Escritorio {
public:
    EscritorioGuion() { FijarEscritorio(this); }
    ~EscritorioGuion() override { FijarEscritorio(nullptr); }
    bool Abrir(const QString& ruta) override { abiertos << ruta; return true; }
    // Draws the pages once into a PDF and keeps the save action (guardar: run it).
    void VistaPrevia(const QString& titulo, const std::function<void(QPrinter*)>& pintar,
                     const std::function<void()>& guardar) override;
    void Terminar(int codigo) override { terminado = true; codigoSalida = codigo; }

    QStringList abiertos;
    QStringList vistasPrevias;
    std::function<void()> guardar;  // the save action of the last preview
    bool terminado = false;
    int codigoSalida = 0;
};

// Installs a modal hook for its lifetime.
class ModalGuion {
public:
    explicit ModalGuion(GanchoModal gancho) { FijarGanchoModal(std::move(gancho)); }
    ~ModalGuion() { FijarGanchoModal({}); }
};

} // namespace pluva::prueba
