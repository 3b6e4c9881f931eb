#!/usr/bin/env python3
"""Writes the events of well-formed markup documents as Python's expat reads them, for the
markup tokenizer's test: START and END with the element name, ATTR name=value in document
order, TEXT (character data merged), COMMENT, CDATA and PI (target and data with blanks
removed). Documents are separated by lines "----"; so are the outputs.

usage: expat_events.py documents.txt events.txt
"""
import sys
import xml.parsers.expat


def escape(text):
    return text.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')


def events(document):
    out = []
    text = []
    in_cdata = [False]
    cdata = []

    def flush():
        if text:
            out.append('TEXT ' + escape(''.join(text)))
            text.clear()

    def start(name, attributes):
        flush()
        out.append('START ' + name)
        for i in range(0, len(attributes), 2):
            out.append('ATTR %s=%s' % (attributes[i], escape(attributes[i + 1])))

    def end(name):
        flush()
        out.append('END ' + name)

    def characters(data):
        (cdata if in_cdata[0] else text).append(data)

    def comment(data):
        flush()
        out.append('COMMENT ' + escape(data))

    def start_cdata():
        flush()
        in_cdata[0] = True
        cdata.clear()

    def end_cdata():
        in_cdata[0] = False
        out.append('CDATA ' + escape(''.join(cdata)))

    def instruction(target, data):
        flush()
        out.append('PI ' + escape(''.join(c for c in target + data if c not in '\t\n\f\r ')))

    parser = xml.parsers.expat.ParserCreate()
    parser.ordered_attributes = True
    parser.buffer_text = False
    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = characters
    parser.CommentHandler = comment
    parser.StartCdataSectionHandler = start_cdata
    parser.EndCdataSectionHandler = end_cdata
    parser.ProcessingInstructionHandler = instruction
    parser.Parse(document.encode('utf-8'), True)
    flush()
    return ''.join(line + '\n' for line in out)


def main():
    with open(sys.argv[1], encoding='utf-8') as f:
        documents = f.read().split('\n----\n')
    results = []
    for document in documents:
        results.append(events(document.rstrip('\n')))
    with open(sys.argv[2], 'w', encoding='utf-8', newline='\n') as f:
        f.write('----\n'.join(results))


if __name__ == '__main__':
    main()
