#!/usr/bin/env python3
"""Writes the markup fuzzers' seeds and dictionary: every document of the given files (split at
lines "----"), once as UTF-16LE with an even last byte and once as UTF-8 with an odd one (the
last byte also picks the available size), and a libFuzzer dictionary of tags, properties,
extensions and syntax in both encodings. Inputs the fuzzers found (--finds, blocks split the
same way, each a line "knob 0xNN" and the document) are written as they were found: the
document in the encoding the knob picks, the knob as the last byte.

usage: make_markup_seeds.py seed-dir dict-file [--finds finds.txt] documents.txt...
"""
import os
import sys

WORDS = [
    # tags
    'StackPanel', 'WrapPanel', 'DockPanel', 'UniformGrid', 'Style', 'Setter', 'Trigger',
    'Color', 'SolidColorBrush', 'LinearGradientBrush', 'GradientStop', 'Panel',
    'FrameworkElement', 'KeyboardNavigation',
    # properties
    'Background', 'Orientation', 'Width', 'Height', 'MinWidth', 'MaxHeight', 'Margin',
    'Visibility', 'Cursor', 'ToolTip', 'IsMouseOver', 'Resources', 'Triggers', 'Setters',
    'Property', 'Value', 'TargetType', 'BasedOn', 'Dock', 'DockPanel.Dock', 'LastChildFill',
    'Rows', 'Columns', 'FirstColumn', 'ItemWidth', 'ItemHeight', 'StartPoint', 'EndPoint',
    'Offset', 'GradientStops', 'x:Key', 'x:Name', 'xmlns', 'StackPanel.Resources',
    'Style.Triggers', 'Trigger.Setters', 'HorizontalAlignment', 'ClipToBounds', 'Focusable',
    # controls and the scroll viewer
    'Control', 'Button', 'CheckBox', 'RadioButton', 'ScrollViewer', 'Padding', 'Foreground',
    'Content', 'IsChecked', 'IsThreeState', 'IsPressed', 'VerticalScrollBarVisibility',
    'HorizontalScrollBarVisibility', 'Disabled', 'Visible',
    # extensions
    '{x:Static SystemColors.', 'ColorKey}', 'BrushKey}', 'Brush}', 'Color}',
    '{StaticResource ', '{DynamicResource ', '{x:Type ', '{}', '}',
    # values and syntax
    'True', 'False', 'Auto', 'Collapsed', 'Horizontal', '#FF0000', '#80FF0000', '12pt',
    '1in', '2cm', '<!--', '-->', '<![CDATA[', ']]>', '<?', '?>', '</', '/>', "='", '="',
    '&amp;', '&lt;', '&#10;', '&#x41;',
    # layout: grid, border, canvas, page
    'Grid', 'ColumnDefinition', 'RowDefinition', 'DefinitionBase', 'Grid.ColumnDefinitions',
    'Grid.RowDefinitions', 'Grid.Column', 'Grid.Row', 'Grid.ColumnSpan', 'Grid.RowSpan',
    'Border', 'BorderThickness', 'BorderBrush', 'Padding', 'CornerRadius', 'Canvas',
    'Canvas.Left', 'Canvas.Top', 'Canvas.Right', 'Canvas.Bottom', 'Page', 'MaxWidth',
    'MinHeight', 'VerticalAlignment', 'Tag', '*', '2*', '0*', '-1*', '2147483647',
]


def documents(paths):
    for path in paths:
        with open(path, encoding='utf-8') as f:
            for doc in f.read().split('\n----\n'):
                yield doc.rstrip('\n')


def escape(data):
    return ''.join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\' else '\\x%02X' % b
                   for b in data)


def write_finds(seed_dir, path):
    for i, block in enumerate(documents([path])):
        head, _, doc = block.partition('\n')
        word, _, value = head.partition(' ')
        if word != 'knob':
            sys.exit('%s: block %d does not start with "knob 0xNN"' % (path, i + 1))
        knob = int(value, 0) & 0xFF
        data = doc.encode('utf-8' if knob & 1 else 'utf-16-le')
        with open(os.path.join(seed_dir, 'found%02d' % i), 'wb') as f:
            f.write(data + bytes([knob]))


def main():
    seed_dir, dict_file = sys.argv[1], sys.argv[2]
    paths = sys.argv[3:]
    os.makedirs(seed_dir, exist_ok=True)
    if paths[:1] == ['--finds']:
        write_finds(seed_dir, paths[1])
        paths = paths[2:]
    for i, doc in enumerate(documents(paths)):
        knob = (i * 2) % 256
        with open(os.path.join(seed_dir, 'doc%02d-utf16' % i), 'wb') as f:
            f.write(doc.encode('utf-16-le') + bytes([knob & 0xFE]))
        with open(os.path.join(seed_dir, 'doc%02d-utf8' % i), 'wb') as f:
            f.write(doc.encode('utf-8') + bytes([(knob | 1) & 0xFF]))
    with open(dict_file, 'w', encoding='ascii', newline='\n') as f:
        for word in WORDS:
            f.write('"%s"\n' % escape(word.encode('utf-8')))
            f.write('"%s"\n' % escape(word.encode('utf-16-le')))


if __name__ == '__main__':
    main()
