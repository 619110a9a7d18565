#pragma once
// How each picker hands the chosen row back to the window that opened it: by the window
// key (and, for the data-correction window, the auxiliary mode) it picks the receiver
// interface the caller implements (ui/receptores.h) and the values that caller takes.
// A key a picker does not serve, or a caller without that receiver, gets nothing: the
// function returns false and the picker just closes.
//
// `fila` holds the chosen row's cells as the picker's list shows them.
#include <QString>
#include <QStringList>

#include "catalog/lista_partes.h"

class QObject;

namespace pluva {

bool EntregarSuministro(QObject* llamador, const QString& ventana, const QString& modoAuxiliar, const QStringList& fila);
bool EntregarPrestacion(QObject* llamador, const QString& ventana, const QStringList& fila);
bool EntregarParte(QObject* llamador, TipoParte tipo, const QString& ventana, const QStringList& fila);
bool EntregarPaciente(QObject* llamador, const QString& ventana, const QString& modoAuxiliar, const QStringList& fila);
bool EntregarDiagnostico(QObject* llamador, const QString& ventana, const QStringList& fila);

// The texts the party pickers show a row by (in their messages and hand-backs).
QString TextoCorto(const QStringList& fila);  // column 1, " ", column 2
QString TextoLargo(const QStringList& fila);  // column 1, " ", column 2, ", ", column 3

} // namespace pluva
